#pragma once

#include <QString>
#include <QStringList>

// A file-dialog filter in the VCL form, "description|patterns|description|patterns" with the
// patterns of one entry separated by ';' ("Arquivo XLS (*.xls)|*.xls"), as Qt name filters
// ("Arquivo XLS (*.xls)"). A description that does not show its patterns in parentheses gets them
// appended, since Qt reads the patterns from there.
QStringList VclFilterToNameFilters(const QString& filter);
