/*
 * Converts a VCL filter string into Qt name filters, one per description and pattern pair.
 */
#include "platform/file_filter.h"

QStringList VclFilterToNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split('|');
    // Stepping by two drops a trailing description that has no patterns.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        if (description.endsWith('(' + patterns + ')'))
            result.push_back(description);
        else
            result.push_back(description + " (" + patterns + ")");
    }
    return result;
}
