#pragma once

#include "platform/office/Picture.h"
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"

#include <QStringList>

// A document and a workbook that use every feature of the writers, with
// texts that can be found again in what a reader makes of them.
namespace samples {

office::Picture logo(int width = 120, int height = 40);
office::WordDocument wordDocument();
QStringList wordTexts();
office::Workbook workbook();
QStringList workbookTexts();

} // namespace samples
