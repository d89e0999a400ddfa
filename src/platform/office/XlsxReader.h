#pragma once

#include <QString>

namespace office {

class WorkbookBuilder;

// The Office Open XML side of WorkbookReader: the package's parts are
// inflated piece by piece and parsed as they come (expat), never held whole;
// shared strings are read once and cells point into them; only the cells of
// the wanted columns are converted and kept.
class XlsxReader {
public:
    static void read(const QString& path, WorkbookBuilder& builder);
};

} // namespace office
