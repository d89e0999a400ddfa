#pragma once

#include <QTreeWidget>

#include <vector>

namespace athletes {

// A report-style list whose cells other windows address by column number:
// column 0 is the row's text, column k its sub-item k. Hidden columns (width
// 0) carry keys and the sort key; the visible ones may be shown in another
// order than their numbers.
class HistoryListView : public QTreeWidget {
    Q_OBJECT
public:
    struct Column {
        const char* header;
        int widthTwips; // 0: hidden
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    HistoryListView(const QString& name, const std::vector<Column>& columns,
                    const std::vector<int>& displayOrder, QWidget* parent = nullptr);

    static int pixels(int twips) { return (twips + 7) / 15; }

    // Adds a row from its column texts (missing ones empty) and the ID of the
    // stored row it shows, which no column carries.
    QTreeWidgetItem* addRow(const QStringList& texts, qint64 rowId = 0);
    qint64 rowId(int row) const;
    QString cell(int row, int column) const;
    int selectedRow() const;
    void selectRow(int row);

signals:
    void enterPressed();
    void deleteReleased();
    void rightReleased(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<Qt::Alignment> m_alignment;
};

} // namespace athletes
