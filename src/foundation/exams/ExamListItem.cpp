#include "foundation/exams/ExamListItem.h"

namespace {

QString trimBlanks(const QString &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == u' ')
        ++from;
    while (to > from && s[to - 1] == u' ')
        --to;
    return s.mid(from, to - from);
}

// The name with the five blanks after it: positions 1 to 50. The case change comes before
// the trimming, so a leading blank takes the upper case and the name shows all in lower.
QString nameField(const QString &description)
{
    const QString n = description.left(1).toUpper() + description.mid(1, 44).toLower();
    return trimBlanks(n).leftJustified(45, u' ') + QString(5, u' ');
}

QString codeField(const QString &code)
{
    return QString(std::max<qsizetype>(0, 4 - code.size()), u' ') + code;
}

} // namespace

QString LabExamListItem(const QString &description, const QString &section, const QString &code)
{
    QString s = trimBlanks(section);
    if (s.size() < 3)
        s = s.leftJustified(3, u' ');
    return nameField(description) + QStringLiteral("LB") + s + codeField(code);
}

QString ExamListItem(const QString &description, const QString &department, const QString &code)
{
    return nameField(description) + department + u' ' + codeField(code);
}

QString DepartmentLine(const QString &itemName, const QString &revenueId)
{
    return trimBlanks(itemName) + QString(100, u' ') + trimBlanks(revenueId);
}
