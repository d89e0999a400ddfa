#pragma once

#include "platform/ui/BoundedImageReader.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ui {

// Decodes a picture in the helper velkora-picture (built beside the program),
// started afresh for each picture in a room of its own (sys::HelperProgram)
// and within limits of time and memory (PictureProtocol.h), at the size its
// caller shows or keeps it at. The program takes back only pixels it checks:
// a helper that crashes, runs past its memory, or writes anything but a
// well-formed answer ends in a refusal; one that runs past its time in a
// refusal that says so (Failure::TimedOut); each is killed with whatever it
// started.
class PictureProcess {
public:
    // The picture open on `descriptor`, from its start, by the helper beside
    // the program (or `helper`).
    static BoundedImageReader::Result decode(int descriptor, const BoundedImageReader::Options& options) {
        return decode(descriptor, options, helperPath());
    }
    static BoundedImageReader::Result decode(int descriptor, const BoundedImageReader::Options& options,
                                             const QString& helper, int milliseconds = kMilliseconds);
    // velkora-picture in the folder of the running executable.
    static QString helperPath();

    // What bounds a picture's decoding is the helper's processor time: a
    // crafted picture can make a decoder work, never wait. The wait from the
    // start of the helper to the last pixel taken back is bounded too, far
    // above what a valid picture takes on a machine whose every core is busy
    // (the wait box shows meanwhile).
    static constexpr int kCpuSeconds = 2;
    static constexpr int kMilliseconds = 30000;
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
        // The size the program asked for: no picture comes back before it is
        // asked, nor larger.
        QSize m_askedSize;
        bool m_asked = false;
        int m_colours = 0;
        qint64 m_filled = 0;
        BoundedImageReader::Result m_result;
    };
};

} // namespace ui
