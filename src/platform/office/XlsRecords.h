#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace office {

class WorkbookBuilder;

// What the .xls helper writes (XlsProtocol.h), taken record by record as it
// comes, in pieces of any size, into the builder; anything that is not a
// well-formed record of the protocol is a damaged file (office::Error).
class XlsRecords {
public:
    explicit XlsRecords(WorkbookBuilder& builder) : m_builder(builder) {}

    void feed(const QByteArray& data);
    // The end record came and nothing after it.
    bool ended() const { return m_ended && m_pending.isEmpty(); }

private:
    [[noreturn]] void fail() const;
    static bool number(QByteArrayView text, qint64& out);
    // The record that starts at `at`: the bytes it took, or 0 while it is not whole.
    qsizetype record(qsizetype at);
    static QList<QByteArrayView> splitLine(QByteArrayView line);
    // freexl gives dates as texts; the reader keeps Excel's day numbers.
    void date(int row, int column, char kind, const QString& text);

    WorkbookBuilder& m_builder;
    QByteArray m_pending;
    bool m_header = false;
    bool m_inSheet = false;
    bool m_ended = false;
};

} // namespace office
