// velkora-xls: reads an Excel 97-2003 workbook with freexl and writes its
// cells to standard output (platform/office/XlsProtocol.h).
//
// freexl has read past its buffers on crafted files. The program therefore
// never calls it in its own process: it starts this helper for every .xls file,
// under limits of time and memory, and takes back only the cells. Whatever a
// file does to freexl here ends with this short-lived process. It reads the
// workbook from a descriptor the program opened, and before freexl reads a
// byte the helper puts itself behind walls (platform/system/HelperWalls.h):
// freexl taken over by a crafted file can open, change or start nothing.
//
//   velkora-xls [--columns N] FD     (N: only columns 1 to N are written)

#include "platform/office/XlsProtocol.h"
#include "platform/system/HelperWalls.h"

#include <freexl.h>

#include <dlfcn.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

using namespace office::xls;

// freexl opens a workbook by its path only. It is given this name, and its
// fopen() of it gets the stream of the descriptor the program handed over
// (fopen below): behind the walls no file can be opened.
constexpr const char* kInputName = "velkora-xls: the workbook on its descriptor";
FILE* s_input = nullptr;

using Fopen = FILE* (*)(const char*, const char*);

FILE* opened(const char* path, const char* mode, const char* real) {
    if (path && std::strcmp(path, kInputName) == 0) {
        FILE* input = s_input;
        s_input = nullptr; // the workbook is opened once
        if (!input)
            errno = ENOENT;
        return input;
    }
    // Any other name goes to the C library, as it would without this.
    const auto next = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, real));
    if (!next) {
        errno = ENOSYS;
        return nullptr;
    }
    return next(path, mode);
}

// The character sets freexl converts the workbook's texts from (the code
// pages of Excel it knows), into UTF-8. Their converters are loaded before
// the walls and stay loaded, so that freexl's own iconv_open() of one finds
// it without opening a file.
constexpr const char* kCharacterSets[] = {
    "UTF-16LE", "ASCII",  "CP437",  "CP720",  "CP737",  "CP775",  "CP850",  "CP852",  "CP855",
    "CP857",    "CP858",  "CP860",  "CP861",  "CP862",  "CP863",  "CP864",  "CP865",  "CP866",
    "CP869",    "CP874",  "CP932",  "CP936",  "CP949",  "CP950",  "CP1250", "CP1251", "CP1252",
    "CP1253",   "CP1254", "CP1255", "CP1256", "CP1257", "CP1258", "CP1361"};
iconv_t s_converters[std::size(kCharacterSets)];

void loadConverters() {
    for (size_t i = 0; i < std::size(kCharacterSets); ++i)
        s_converters[i] = iconv_open("UTF-8", kCharacterSets[i]);
}

void field(const char* tag, unsigned row, unsigned column) {
    std::printf("%s %u %u", tag, row, column);
}

void payload(const char* text) {
    const size_t length = std::strlen(text);
    std::printf(" %zu\n", length);
    std::fwrite(text, 1, length, stdout);
}

int read(unsigned lastColumn) {
    const void* handle = nullptr;
    const int result = freexl_open(kInputName, &handle);
    struct Closer {
        const void*& h;
        ~Closer() {
            if (h)
                freexl_close(h);
        }
    } closer{handle};
    if (result != FREEXL_OK) {
        switch (result) {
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

// The helper's own fopen() stands in for the C library's, for freexl too (the
// program's symbols come first); fopen64 is the name it calls where files
// have 64-bit offsets by option.
extern "C" FILE* fopen(const char* path, const char* mode) {
    return opened(path, mode, "fopen");
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
    return opened(path, mode, "fopen64");
}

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
    char* end = nullptr;
    const long fd = std::strtol(argv[at], &end, 10);
    if (!end || *end != '\0' || end == argv[at] || fd < 3 || fd > 1 << 20)
        return kUsage;
    // The program has read the head of the file on the same descriptor.
    if (lseek(static_cast<int>(fd), 0, SEEK_SET) != 0 || !(s_input = fdopen(static_cast<int>(fd), "rb")))
        return kNoWorkbook;
    loadConverters();
    sys::HelperWalls().enter();
    return read(lastColumn);
}
