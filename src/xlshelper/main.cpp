// velkora-xls: reads an Excel 97-2003 workbook with freexl and writes its
// cells to standard output (platform/office/XlsProtocol.h).
//
// freexl has read past its buffers on crafted files. The program therefore
// never calls it in its own process: it starts this helper for every .xls file,
// under limits of time and memory, and takes back only the cells. Whatever a
// file does to freexl here ends with this short-lived process.
//
//   velkora-xls [--columns N] FILE     (N: only columns 1 to N are written)

#include "platform/office/XlsProtocol.h"

#include <freexl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace office::xls;

void field(const char* tag, unsigned row, unsigned column) {
    std::printf("%s %u %u", tag, row, column);
}

void payload(const char* text) {
    const size_t length = std::strlen(text);
    std::printf(" %zu\n", length);
    std::fwrite(text, 1, length, stdout);
}

int read(const char* path, unsigned lastColumn) {
    const void* handle = nullptr;
    const int opened = freexl_open(path, &handle);
    struct Closer {
        const void*& h;
        ~Closer() {
            if (h)
                freexl_close(h);
        }
    } closer{handle};
    if (opened != FREEXL_OK) {
        switch (opened) {
        case FREEXL_CRAFTED_FILE:
        case FREEXL_CFBF_READ_ERROR:
        case FREEXL_CFBF_SEEK_ERROR:
        case FREEXL_CFBF_EMPTY_FAT_CHAIN:
        case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
            return kDamaged;
        default:
            return kNoWorkbook;
        }
    }
    unsigned info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return kPassword;
    unsigned count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count > 65535)
        return kDamaged;
    std::printf("%s\n", kHeader);
    for (unsigned index = 0; index < count; ++index) {
        const char* name = nullptr;
        const auto sheet = static_cast<unsigned short>(index);
        if (freexl_get_worksheet_name(handle, sheet, &name) != FREEXL_OK || !name ||
            freexl_select_active_worksheet(handle, sheet) != FREEXL_OK)
            return kDamaged;
        std::printf("S");
        payload(name);
        unsigned rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK || rows > kMaxRows ||
            columns > kMaxColumns)
            return kDamaged;
        const unsigned short wanted =
            static_cast<unsigned short>(columns < lastColumn ? columns : lastColumn);
        for (unsigned r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < wanted; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                    return kDamaged;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    field("N", r + 1, c + 1u);
                    std::printf(" %d\n", value.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    field("N", r + 1, c + 1u);
                    std::printf(" %.17g\n", value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    field("T", r + 1, c + 1u);
                    payload(value.value.text_value ? value.value.text_value : "");
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    field("D", r + 1, c + 1u);
                    std::printf(" %c", value.type == FREEXL_CELL_DATE       ? 'd'
                                       : value.type == FREEXL_CELL_DATETIME ? 't'
                                                                            : 'h');
                    payload(value.value.text_value ? value.value.text_value : "");
                    break;
                default:
                    break;
                }
            }
        }
    }
    std::printf("E\n");
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kRead : kDamaged;
}

} // namespace

int main(int argc, char** argv) {
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    unsigned lastColumn = kMaxColumns;
    int at = 1;
    if (argc == 4 && std::strcmp(argv[1], "--columns") == 0) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (!end || *end != '\0' || n < 1)
            return kUsage;
        lastColumn = n > kMaxColumns ? kMaxColumns : static_cast<unsigned>(n);
        at = 3;
    }
    if (argc != at + 1)
        return kUsage;
    return read(argv[at], lastColumn);
}
