#pragma once

#include "platform/ui/BoundedImageReader.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ui {

// Decodes a picture in the helper velkora-picture (built beside the program),
// started afresh for each picture with no core dump and within limits of time
// and memory (PictureProtocol.h). The program takes back only pixels it
// checks: a helper that crashes, runs past its time or memory, or writes
// anything but a well-formed answer ends in a refusal, and is killed.
class PictureProcess {
public:
    // The picture open on `descriptor`, from its start, by the helper beside
    // the program (or `helper`).
    static BoundedImageReader::Result decode(int descriptor, const BoundedImageReader::Options& options) {
        return decode(descriptor, options, helperPath());
    }
    static BoundedImageReader::Result decode(int descriptor, const BoundedImageReader::Options& options,
                                             const QString& helper);
    // velkora-picture in the folder of the running executable.
    static QString helperPath();

    // From the start of the helper to the last pixel taken back.
    static constexpr int kMilliseconds = 1800;
    // What the helper may take of memory beyond the program it runs (its own
    // data and heap).
    static constexpr qint64 kHelperMemory = 180LL << 20;

    // The helper's output, taken as it comes and checked (a class of its own
    // so that tests can give it anything).
    class Answer {
    public:
        explicit Answer(const BoundedImageReader::Options& options) : m_options(options) {}
        // Takes more of the output; false when it is not a well-formed answer.
        bool feed(const QByteArray& data);
        bool done() const { return m_state == State::Done; }
        // What to write to the helper's input, once, when it has asked.
        std::optional<QByteArray> takeReply();
        // While rows are awaited: where the next of their bytes go, and how
        // many are still to come; filled() takes those written there.
        char* rowsAt();
        qint64 rowsLeft() const;
        void filled(qint64 bytes);
        // The result, once done.
        const BoundedImageReader::Result& result() const { return m_result; }

    private:
        enum class State { Header, Line, Colours, Rows, Done, Failed };
        bool line(const QByteArray& text);
        bool picture(const QList<QByteArray>& fields);

        const BoundedImageReader::Options& m_options;
        State m_state = State::Header;
        QByteArray m_pending;
        std::optional<QByteArray> m_reply;
        qint64 m_mostPixels = BoundedImageReader::kMostWholePixels;
        bool m_asked = false;
        int m_colours = 0;
        qint64 m_filled = 0;
        BoundedImageReader::Result m_result;
    };
};

} // namespace ui
