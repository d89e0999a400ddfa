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
// a helper that crashes or writes anything but a well-formed answer ends in
// a refusal; one whose memory ran out in a refusal as too large, at once;
// one that runs past its time in a refusal that says so (Failure::TimedOut);
// one the user stops (sys::Stop), before or after its answer, is ended at
// once (Failure::Stopped); one that has not ended kEndMilliseconds after its
// whole answer is ended, its answer kept; each is killed with whatever it
// started. A size told with a refusal as too large is the helper's word: its
// caller holds it to the picture's header (BoundedImageReader).
class PictureProcess {
public:
    // The picture open on `descriptor`, from its start, by the helper beside
    // the program (or `helper`).
    static BoundedImageReader::Result decode(int descriptor, const BoundedImageReader::Options& options) {
        return decode(descriptor, options, helperPath());
    }
    static BoundedImageReader::Result decode(int descriptor, const BoundedImageReader::Options& options,
                                             const QString& helper, int milliseconds = kMilliseconds);
    // velkora-picture in the folder of the running executable, or the helper
    // a test puts in its place (empty: none).
    static QString helperPath();
    static void setHelperPath(const QString& helper);

    // The helper's processor time stops only a decoder that never ends: a
    // crafted picture can make a decoder work, never wait. It is ten times
    // and more what the slowest picture the program reads takes on a quiet
    // machine (a 50-megapixel 16-bit TIFF with alpha, a 50-megapixel
    // progressive JPEG: 2 to 3 s here), so that a slow or busy machine
    // reads every one. The wait from the start of the helper to the last
    // pixel taken back is bounded only as a last resort against a helper
    // that hangs: the user can stop any wait sooner (the wait box's
    // "Остановить").
    static constexpr int kCpuSeconds = 40;
    static constexpr int kMilliseconds = 10 * 60 * 1000;
    // A helper ends within a blink of its answer's last byte, and a busy
    // machine takes longer; this is long enough that a helper that would
    // fail as it ends mostly does so within it, short enough for the user
    // to wait. Its answer is kept after it either way.
    static constexpr int kEndMilliseconds = 5000;
    // The grace for a test that waits for nothing but what it tests (a
    // helper's end, the user's stop); 0: kEndMilliseconds.
    static void setEndMilliseconds(int milliseconds);
    // What the helper may hold (its own data and heap): picture::kMostMemory,
    // or a quarter of the machine's memory where that is less.
    static qint64 helperMemory();
    // The machine's memory as helperMemory() counts it, for a test that reads
    // as a smaller machine would; 0: the machine's own.
    static void setMachineMemory(qint64 bytes);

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
        // The helper said its memory ran out ("M"): done, too large,
        // whatever it says after.
        bool outOfMemory() const { return m_outOfMemory; }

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
        // The picture's size as the helper told it (as it stands turned).
        QSize m_own;
        bool m_asked = false;
        bool m_outOfMemory = false;
        int m_colours = 0;
        qint64 m_filled = 0;
        BoundedImageReader::Result m_result;
    };
};

} // namespace ui
