#pragma once

#include <QDialog>

struct ImportReport;

// "Импорт EXPRESS": what an import drew, and every item of the schema the
// diagram does not hold, with its line.
class CImportReportDlg : public QDialog
{
    Q_OBJECT
public:
    CImportReportDlg(const ImportReport &report, const QString &schema_file, QWidget *parent = nullptr);
};
