/*
 * Builds a read-only result window for a finished import: the schema file and summary on top, then
 * either a line saying the whole schema is shown or a counted list of what was left out.
 */
#include "dialogs/ImportReportDlg.h"

#include "import/ImportReport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CImportReportDlg::CImportReportDlg(const ImportReport &report, const QString &schema_file, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Импорт EXPRESS"));
    auto *layout = new QVBoxLayout(this);
    // Both arguments go into one arg call, which fills them in a single pass, so a %1 or %2 inside
    // the file name stays as text.
    auto *summary = new QLabel(
        QStringLiteral("Схема %1 нарисована.\n%2").arg(schema_file, QString::fromStdString(report.Summary())),
        this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);
    auto *heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("left_out_heading"));
    layout->addWidget(heading);
    // With nothing left out no list widget is created, so a lookup of "left_out" by object name
    // finds none.
    if (report.left_out.empty()) {
        heading->setText(QStringLiteral("Вся схема показана на диаграмме."));
    } else {
        heading->setText(QStringLiteral("Не показано на диаграмме (%1):").arg(report.left_out.size()));
        auto *list = new QListWidget(this);
        list->setObjectName(QStringLiteral("left_out"));
        for (const std::string &line : report.left_out)
            list->addItem(QString::fromStdString(line));
        list->setMinimumSize(560, 260);
        layout->addWidget(list);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
