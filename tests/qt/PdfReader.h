#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A PDF file as poppler-utils read it (pdfinfo, pdftotext), for the tests of
// printing; scripts/install-deps.sh installs them.

// A field of pdfinfo's report, such as "Pages" or "Page size"; empty when
// the file cannot be read.
inline QString PdfInfo(const QString &pdf, const QString &field)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished();
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

inline int PdfPageCount(const QString &pdf)
{
    const QString pages = PdfInfo(pdf, QStringLiteral("Pages"));
    return pages.isEmpty() ? -1 : pages.toInt();
}

// The text of one page (1-based).
inline QString PdfPageText(const QString &pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   pdf, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}
