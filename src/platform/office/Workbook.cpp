/*
 * Composes an .xlsx file from sheets held in memory. Saving goes through a temporary file in the
 * target's directory: each sheet has its formulas computed and its columns fitted, then its
 * widths, row heights, merges, cells, filter and print settings are handed to libxlsxwriter.
 * Closing the library's book writes the file, and a rename then puts it in the target's place. A
 * failure on the way removes the temporary file and throws. Rows and columns count from 1 in the
 * sheet's merges, filter and titles but from 0 in the library, hence the many subtractions of one.
 */
#include "platform/office/Workbook.h"

#include "platform/office/OfficeError.h"
#include "platform/office/SheetFit.h"
#include "platform/office/TextWidth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace office {

namespace {

// Drops the alpha byte of Qt's 0xAARRGGBB, leaving the 0xRRGGBB that the library takes.
lxw_color_t rgb(const QColor& color) {
    return static_cast<lxw_color_t>(color.rgb() & 0xFFFFFF);
}

// Sets just the properties that the style names and leaves the rest at the library's defaults. The
// format belongs to the book, which frees it in workbook_close, so callers must not free it or use
// it after that.
lxw_format* makeFormat(lxw_workbook* book, const CellStyle& s) {
    lxw_format* f = workbook_add_format(book);
    if (!f)
        throw Error(QStringLiteral("Не хватает памяти для книги Excel."));
    if (!s.fontName.isEmpty())
        format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontSize > 0)
        format_set_font_size(f, s.fontSize);
    if (s.bold)
        format_set_bold(f);
    if (s.italic)
        format_set_italic(f);
    if (s.fontColor.isValid())
        format_set_font_color(f, rgb(s.fontColor));
    // General and, below, Bottom are what Excel does with no alignment set, so nothing is written
    // for them.
    switch (s.horizontal) {
    case HorizontalAlign::General:
        break;
    case HorizontalAlign::Left:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case HorizontalAlign::Center:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case HorizontalAlign::Right:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    }
    switch (s.vertical) {
    case CellVerticalAlign::Bottom:
        break;
    case CellVerticalAlign::Center:
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        break;
    case CellVerticalAlign::Top:
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        break;
    }
    if (s.wrap)
        format_set_text_wrap(f);
    if (s.edges & EdgeLeft)
        format_set_left(f, LXW_BORDER_THIN);
    if (s.edges & EdgeRight)
        format_set_right(f, LXW_BORDER_THIN);
    if (s.edges & EdgeTop)
        format_set_top(f, LXW_BORDER_THIN);
    if (s.edges & EdgeBottom)
        format_set_bottom(f, LXW_BORDER_THIN);
    if (s.fill.isValid()) {
        // In a solid pattern the foreground colour is the one that fills the cell, so the fill
        // goes there and not into the background colour.
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_fg_color(f, rgb(s.fill));
    }
    if (!s.numberFormat.isEmpty())
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    return f;
}

// Turns a library error code into an Error; what names the step that failed, for the message.
void check(lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR)
        throw Error(QStringLiteral("Не удалось составить книгу Excel (%1: %2).")
                        .arg(what, QString::fromUtf8(lxw_strerror(error))));
}

// libxlsxwriter's own sheet-name rules, in Russian for the user.
QString checkedName(const QString& name) {
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    // The length is counted in UTF-16 units, so a character outside the basic plane takes two of
    // the 31.
    if (name.isEmpty() || name.size() > 31)
        throw Error(QStringLiteral("Имя листа Excel должно содержать от 1 до 31 знака: «%1».").arg(name));
    for (QChar c : name)
        if (forbidden.contains(c))
            throw Error(
                QStringLiteral("Имя листа Excel не может содержать знаки [ ] : * ? / \\: «%1».").arg(name));
    return name;
}

} // namespace

Workbook::Workbook() {
    m_sheets.emplace_back(QStringLiteral("Лист1"));
}

Worksheet& Workbook::sheet(int index) {
    // The index counts from 0, but the message shows it from 1: asking for sheet(1) in a new
    // workbook reports sheet number 2.
    if (index < 0 || index >= static_cast<int>(m_sheets.size()))
        throw Error(QStringLiteral("В книге Excel нет листа номер %1.").arg(index + 1));
    return m_sheets[static_cast<size_t>(index)];
}

Worksheet& Workbook::addSheet(const QString& name) {
    checkedName(name);
    // Excel treats names that differ only in case as the same, so "Итог" and "ИТОГ" cannot both be
    // added.
    for (const Worksheet& s : m_sheets)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            throw Error(QStringLiteral("Лист «%1» уже есть в книге Excel.").arg(name));
    // Adding at the end of a deque leaves references to its elements valid, so a Worksheet&
    // obtained earlier can still be used after this.
    m_sheets.emplace_back(name);
    return m_sheets.back();
}

void Workbook::save(const QString& path) {
    const QFileInfo target(path);
    const QString failure = QStringLiteral("Не удалось записать файл «%1»: %2.");
    // libxlsxwriter writes to a name of its own beside the target, which
    // takes the target's place only when it is complete.
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".velkora-XXXXXX.xlsx")));
    if (!temporary.open())
        throw Error(failure.arg(target.fileName(), temporary.errorString()));
    // Opening has created the file and settled its unique name. It is closed so that the library
    // can open that name itself, while the object stays alive to the end of the function and so
    // keeps its claim on the name.
    const QString partial = temporary.fileName();
    temporary.close();

    lxw_workbook* book = workbook_new(QFile::encodeName(partial).constData());
    if (!book)
        throw Error(failure.arg(target.fileName(), QStringLiteral("недостаточно памяти")));
    // From here to the end of the block any exception must pass through the handler below, since
    // the book is a plain C pointer that nothing else frees.
    try {
        for (Worksheet& sheet : m_sheets) {
            lxw_worksheet* ws = workbook_add_worksheet(book, checkedName(sheet.name()).toUtf8().constData());
            if (!ws)
                throw Error(QStringLiteral("Не удалось добавить лист «%1» в книгу Excel.").arg(sheet.name()));
            // Both steps come before the sheet is read: the formula values are written with the
            // cells, and the fitted widths are used just below.
            sheet.computeFormulas();
            sheet.ensureFitted();
            // One slot for each style of this sheet, filled when a cell first needs it, so a
            // thousand cells of one style share a single format. Style 0 is the default look and
            // is passed to the library as a null format.
            std::vector<lxw_format*> formats(sheet.m_styles.size(), nullptr);
            auto format = [&](std::uint32_t index) -> lxw_format* {
                if (index == 0)
                    return nullptr;
                if (!formats[index])
                    formats[index] = makeFormat(book, sheet.m_styles[index]);
                return formats[index];
            };

            const size_t columns = std::max(sheet.m_widths.size(), sheet.m_fitWidths.size());
            for (size_t c = 0; c < columns; ++c) {
                // The two vectors may differ in length. The first test also guards the second:
                // with 2 fitted widths and 3 set ones, m_widths is read for c = 2 only, where it
                // has an element. A negative width means none was set, and such a column keeps the
                // default.
                const bool set = c < sheet.m_fitWidths.size() || sheet.m_widths[c] >= 0;
                if (set)
                    check(worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                               sheet.columnWidth(static_cast<int>(c + 1)), nullptr),
                          QStringLiteral("ширина столбца"));
            }

            for (size_t r = 0; r < sheet.m_rows.size(); ++r) {
                const Worksheet::Row& row = sheet.m_rows[r];
                std::optional<double> height = sheet.rowHeight(static_cast<int>(r + 1));
                if (!height) {
                    // Excel sizes a row left to it by its largest font, but
                    // LibreOffice keeps it at the sheet's default: a title in
                    // a larger font would be cut at the row's foot.
                    double standard = 0;
                    for (const Worksheet::Cell& cell : row.cells) {
                        const CellStyle& style = sheet.m_styles[cell.style];
                        // An empty cell counts when its style names a font size, so that a blank
                        // styled row still gets room for that font.
                        if (cell.type != Worksheet::Type::Empty || style.fontSize > 0)
                            standard = std::max(standard, SheetFit::standardHeight(style));
                    }
                    // The small margin keeps a height that differs from the default by rounding
                    // alone from being written as a custom one.
                    if (standard > LXW_DEF_ROW_HEIGHT + 0.01)
                        height = standard;
                }
                // A row with nothing special is left out, so that it keeps the automatic height. A
                // row that is merely hidden, grouped or collapsed is written with the default
                // height, because the call requires one.
                if (height || row.level || row.hidden || row.collapsed) {
                    lxw_row_col_options options{};
                    options.hidden = row.hidden;
                    options.level = row.level;
                    options.collapsed = row.collapsed;
                    check(worksheet_set_row_opt(ws, static_cast<lxw_row_t>(r),
                                                height.value_or(LXW_DEF_ROW_HEIGHT), nullptr, &options),
                          QStringLiteral("строка"));
                }
            }

            // A merge first, so that the cells written next keep their own
            // formats on the merged area's edges.
            for (const Worksheet::Merge& m : sheet.m_merges) {
                // The merged area takes the style of its top left cell; if that cell was never
                // made, find() gives null and the default style is used. The cell's own content
                // follows in the loop below.
                const Worksheet::Cell* first = sheet.find(m.row1, m.column1);
                check(worksheet_merge_range(
                          ws, static_cast<lxw_row_t>(m.row1 - 1), static_cast<lxw_col_t>(m.column1 - 1),
                          static_cast<lxw_row_t>(m.row2 - 1), static_cast<lxw_col_t>(m.column2 - 1), "",
                          format(first ? first->style : 0)),
                      QStringLiteral("объединение ячеек"));
            }

            for (size_t r = 0; r < sheet.m_rows.size(); ++r) {
                const auto& cells = sheet.m_rows[r].cells;
                const auto row = static_cast<lxw_row_t>(r);
                for (size_t c = 0; c < cells.size(); ++c) {
                    const Worksheet::Cell& cell = cells[c];
                    const auto col = static_cast<lxw_col_t>(c);
                    lxw_error error = LXW_NO_ERROR;
                    switch (cell.type) {
                    case Worksheet::Type::Empty:
                        // A blank is written for its format, such as borders or a fill; an empty
                        // cell in the default style would add nothing to the file.
                        if (cell.style != 0)
                            error = worksheet_write_blank(ws, row, col, format(cell.style));
                        break;
                    case Worksheet::Type::Number:
                        error = worksheet_write_number(ws, row, col, cell.number, format(cell.style));
                        break;
                    case Worksheet::Type::Text:
                        error = worksheet_write_string(
                            ws, row, col, sheet.m_texts[cell.index].toUtf8().constData(),
                            format(cell.style));
                        break;
                    case Worksheet::Type::Boolean:
                        error = worksheet_write_boolean(ws, row, col, cell.number != 0, format(cell.style));
                        break;
                    case Worksheet::Type::Formula: {
                        // The formula goes out with its computed value, so that a program which
                        // does not recalculate has something to show. A formula without a value is
                        // stored with 0.
                        const auto& f = sheet.m_formulas[cell.index];
                        error = worksheet_write_formula_num(ws, row, col, f.a1.toUtf8().constData(),
                                                            format(cell.style), f.value.value_or(0));
                        break;
                    }
                    }
                    // Handled ahead of the general check, so that the user reads which limit was
                    // passed and not the library's own wording.
                    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
                        throw Error(QStringLiteral("Текст в ячейке %1 листа «%2» длиннее 32767 знаков, "
                                                   "которые вмещает ячейка Excel.")
                                        .arg(QString::number(r + 1), sheet.name()));
                    check(error, QStringLiteral("ячейка"));
                }
            }

            if (sheet.m_filter)
                check(worksheet_autofilter(ws, static_cast<lxw_row_t>(sheet.m_filter->row1 - 1),
                                           static_cast<lxw_col_t>(sheet.m_filter->column1 - 1),
                                           static_cast<lxw_row_t>(sheet.m_filter->row2 - 1),
                                           static_cast<lxw_col_t>(sheet.m_filter->column2 - 1)),
                      QStringLiteral("фильтр"));
            const Worksheet::PrintSetup print = sheet.printSetup();
            if (print.a4)
                worksheet_set_paper(ws, 9);
            if (print.landscape)
                worksheet_set_landscape(ws);
            if (print.overThenDown)
                worksheet_print_across(ws);
            // A height of 0 tells the library to use as many pages as the rows need: 1 wide and 0
            // tall fits the columns on one page and lets the rows run on. Negative values are
            // raised to 0.
            if (print.pagesWide > 0)
                worksheet_fit_to_pages(ws, static_cast<uint16_t>(print.pagesWide),
                                       static_cast<uint16_t>(std::max(print.pagesTall, 0)));
            const Worksheet::PrintTitles& titles = print.titles;
            // Zero means no title rows. A last row before the first one gives a single row: first
            // 3 and last 0 repeat row 3, passed as 2 to 2. The columns work the same way.
            if (titles.firstRow > 0)
                check(worksheet_repeat_rows(
                          ws, static_cast<lxw_row_t>(titles.firstRow - 1),
                          static_cast<lxw_row_t>(std::max(titles.lastRow, titles.firstRow) - 1)),
                      QStringLiteral("строки заголовка для печати"));
            if (titles.firstColumn > 0)
                check(worksheet_repeat_columns(
                          ws, static_cast<lxw_col_t>(titles.firstColumn - 1),
                          static_cast<lxw_col_t>(std::max(titles.lastColumn, titles.firstColumn) - 1)),
                      QStringLiteral("столбцы заголовка для печати"));
            // These are counts of frozen rows and columns, which equal the zero-based position of
            // the first one that scrolls, so nothing is subtracted.
            if (sheet.m_freezeRow > 0 || sheet.m_freezeColumn > 0)
                worksheet_freeze_panes(ws, static_cast<lxw_row_t>(sheet.m_freezeRow),
                                       static_cast<lxw_col_t>(sheet.m_freezeColumn));
        }
    } catch (...) {
        // Nothing is written when the book could not be composed.
        workbook_close(book);
        // Closing is the way to free the book, but it also writes the file, so the removal has to
        // come after it.
        QFile::remove(partial);
        throw;
    }
    // The file is really written here, so a full disk shows up now and not in the calls above. The
    // book is freed even when this fails and must not be touched again.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(partial);
        throw Error(failure.arg(target.fileName(), QString::fromUtf8(lxw_strerror(closed))));
    }
    std::error_code error;
    // Both names are in one directory, so the file is not copied between file systems, and an
    // existing target is replaced. The error code form is used so that a failure becomes an Error
    // after the temporary file is removed.
    std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error) {
        QFile::remove(partial);
        throw Error(failure.arg(target.fileName(), QString::fromStdString(error.message())));
    }
}

} // namespace office
