#pragma once

#include "platform/office/CellValue.h"
#include "platform/office/WorkbookReader.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <vector>

namespace office {

// What the reader keeps of a workbook: for each sheet only the cells that hold
// a value, in row and column order; texts once in one table that cells point
// into (the shared strings first, at their own indices).
struct WorkbookContent {
    struct Cell {
        quint32 row;
        quint16 column;
        quint8 type; // CellValue::Type
        union {
            double number;
            quint32 text;
        };
        quint64 key() const { return (quint64(row) << 16) | column; }
    };
    struct Sheet {
        QString name;
        std::vector<Cell> cells;
        int lastRow = 0;
        int lastColumn = 0;
        bool ordered = true;
    };
    std::vector<Sheet> sheets;
    std::vector<QString> texts;
};

// Collects the cells that a format reader finds, within the format's sheet
// size and the reader's limits; everything it refuses is an office::Error
// whose message names the file.
class WorkbookBuilder {
public:
    WorkbookBuilder(const QString& path, const WorkbookReader::Options& options, int maxRows, int maxColumns);

    const QString& path() const { return m_path; }
    const WorkbookReader::Options& options() const { return m_options; }
    bool wanted(qint64 column) const { return column <= m_options.lastColumn; }

    void beginSheet(const QString& name);
    // Throw when the number lies beyond the sheet; `raw`, when given, is the
    // number as the file writes it, for the message.
    void checkRow(qint64 row, const char* raw = nullptr) const;
    void checkColumn(qint64 column) const;

    // A text for cells to point to; its index.
    quint32 addText(const QString& text);
    // Room for the current sheet's cells and for texts, as a file announces
    // them (the callers cap what they ask for).
    void reserveCells(qint64 count) { m_sheet->cells.reserve(static_cast<size_t>(count)); }
    void reserveTexts(qint64 count) { m_content->texts.reserve(static_cast<size_t>(count)); }
    quint32 textCount() const { return static_cast<quint32>(m_content->texts.size()); }
    void addNumber(int row, int column, double number, CellValue::Type type);
    void addTextCell(int row, int column, quint32 text, CellValue::Type type = CellValue::Type::Text);

    // `bytes` more of the file were unpacked; checks the time too.
    void consumed(qint64 bytes);
    void checkTime() const;
    int millisecondsLeft() const;

    std::unique_ptr<WorkbookContent> finish();

    // Messages for the user, each naming the file.
    static QString notWorkbook(const QString& path);
    static QString damaged(const QString& path);
    static QString passwordProtected(const QString& path);
    static QString tooBig(const QString& path, const QString& what);
    static QString tooSlow(const QString& path, int seconds);
    static QString outOfMemory(const QString& path);

private:
    void add(WorkbookContent::Cell cell);

    QString m_path;
    WorkbookReader::Options m_options;
    int m_maxRows;
    int m_maxColumns;
    std::unique_ptr<WorkbookContent> m_content;
    WorkbookContent::Sheet* m_sheet = nullptr;
    qint64 m_cells = 0;
    qint64 m_characters = 0;
    qint64 m_bytes = 0;
    QElapsedTimer m_clock;
};

} // namespace office
