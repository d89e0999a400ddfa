#include "platform/ui/PictureProcess.h"

#include "platform/system/HelperProgram.h"
#include "platform/system/Stop.h"
#include "platform/ui/PictureDecoder.h"
#include "platform/ui/PictureProtocol.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace ui {
namespace {

using Failure = BoundedImageReader::Failure;
using Result = BoundedImageReader::Result;

constexpr qsizetype kMostLine = 128;
// The user's stop is seen within a twentieth of a second.
constexpr int kLookMilliseconds = 50;

Result refused(Failure failure, QSize size = {}) {
    Result result;
    result.failure = failure;
    result.number = failure == Failure::Unreadable ? 75 : failure == Failure::NotAPicture ? 481 : 0;
    if (failure == Failure::TooLarge)
        result.size = size;
    return result;
}

// A whole number of decimal digits alone, at most `most`; -1 for anything else.
qint64 number(const QByteArray& text, qint64 most) {
    if (text.isEmpty() || text.size() > 12)
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value <= most ? value : -1;
}

} // namespace

bool PictureProcess::Answer::feed(const QByteArray& data) {
    if (m_state == State::Failed)
        return false;
    // After "M", nothing the helper says counts.
    if (m_outOfMemory)
        return true;
    m_pending.append(data);
    qsizetype used = 0;
    while (used < m_pending.size() && m_state != State::Failed && !m_outOfMemory) {
        if (m_state == State::Header || m_state == State::Line) {
            const qsizetype eol = m_pending.indexOf('\n', used);
            if (eol < 0)
                break;
            if (!line(m_pending.mid(used, eol - used)))
                m_state = State::Failed;
            used = eol + 1;
        } else if (m_state == State::Colours) {
            if (m_pending.size() - used < 4LL * m_colours)
                break;
            QList<QRgb> table;
            for (int i = 0; i < m_colours; ++i) {
                const auto* c = reinterpret_cast<const uchar*>(m_pending.constData() + used + 4 * i);
                table.append(QRgb(c[0] | c[1] << 8 | c[2] << 16 | quint32(c[3]) << 24));
            }
            m_result.picture.setColorTable(table);
            used += 4LL * m_colours;
            m_state = State::Rows;
        } else if (m_state == State::Rows) {
            const qint64 take = std::min<qint64>(rowsLeft(), m_pending.size() - used);
            std::copy_n(m_pending.constData() + used, take, rowsAt());
            filled(take);
            used += take;
        } else {
            m_state = State::Failed; // more after the end
        }
    }
    m_pending.remove(0, m_outOfMemory ? m_pending.size() : used);
    if ((m_state == State::Header || m_state == State::Line) && m_pending.size() > kMostLine)
        m_state = State::Failed;
    if (m_state == State::Failed)
        m_result = refused(Failure::NotAPicture);
    return m_state != State::Failed;
}

char* PictureProcess::Answer::rowsAt() {
    return reinterpret_cast<char*>(m_result.picture.bits()) + m_filled;
}

qint64 PictureProcess::Answer::rowsLeft() const {
    return m_state == State::Rows ? m_result.picture.sizeInBytes() - m_filled : 0;
}

void PictureProcess::Answer::filled(qint64 bytes) {
    m_filled += bytes;
    if (m_state == State::Rows && m_filled == m_result.picture.sizeInBytes())
        m_state = State::Done;
}

std::optional<QByteArray> PictureProcess::Answer::takeReply() {
    return std::exchange(m_reply, std::nullopt);
}

bool PictureProcess::Answer::line(const QByteArray& text) {
    if (m_state == State::Header) {
        m_state = State::Line;
        return text == picture::kHeader;
    }
    const QList<QByteArray> fields = text.split(' ');
    if (fields[0] == "M" && fields.size() == 1) {
        // Too large, whatever the helper says or does after: a decoder
        // refused its memory may go on to give a damaged picture.
        m_outOfMemory = true;
        m_result = refused(Failure::TooLarge, m_own);
        m_state = State::Done;
        return true;
    }
    if (fields[0] == "S" && fields.size() == 3 && !m_asked) {
        const qint64 width = number(fields[1], 0x7FFFFFFF), height = number(fields[2], 0x7FFFFFFF);
        if (width < 1 || height < 1 || width * height > BoundedImageReader::kMostClaimedPixels)
            return false;
        const QSize own(static_cast<int>(width), static_cast<int>(height));
        m_own = own;
        const QSize shown =
            (m_options.shownSize ? m_options.shownSize(own) : own).boundedTo(own).expandedTo(QSize(1, 1));
        m_asked = true;
        m_askedSize = shown;
        m_reply = QByteArray::number(shown.width()) + ' ' + QByteArray::number(shown.height()) + '\n';
        return true;
    }
    if (fields[0] == "R" && (fields.size() == 2 || fields.size() == 4)) {
        const qint64 failure = number(fields[1], 3);
        if (failure < 1)
            return false;
        QSize size = m_own;
        if (fields.size() == 4) {
            const qint64 width = number(fields[2], 0x7FFFFFFF), height = number(fields[3], 0x7FFFFFFF);
            if (static_cast<Failure>(failure) != Failure::TooLarge || width < 1 || height < 1)
                return false;
            size = QSize(static_cast<int>(width), static_cast<int>(height));
        }
        m_result = refused(static_cast<Failure>(failure), size);
        m_state = State::Done;
        return true;
    }
    return fields[0] == "P" && fields.size() == 6 && m_asked && picture(fields);
}

// "P <width> <height> <format> <bytes a row> <colours>": a picture no larger
// than the program asked for, whose rows are as QImage lays them out.
bool PictureProcess::Answer::picture(const QList<QByteArray>& fields) {
    const qint64 width = number(fields[1], 0x7FFFFFFF), height = number(fields[2], 0x7FFFFFFF);
    const qint64 format = number(fields[3], QImage::NImageFormats - 1);
    const qint64 bytesPerLine = number(fields[4], 0x7FFFFFFF), colours = number(fields[5], 256);
    if (width < 1 || height < 1 || width > m_askedSize.width() || height > m_askedSize.height() ||
        format < 1 || bytesPerLine < 1 || colours < 0)
        return false;
    const auto f = static_cast<QImage::Format>(format);
    const int depth = QImage::toPixelFormat(f).bitsPerPixel();
    if (depth < 1 || bytesPerLine != (width * depth + 31) / 32 * 4 ||
        bytesPerLine * height > PictureDecoder::kMostDecodeBytes)
        return false;
    const int mostColours = f == QImage::Format_Indexed8                                ? 256
                            : (f == QImage::Format_Mono || f == QImage::Format_MonoLSB) ? 2
                                                                                        : 0;
    if (colours > mostColours)
        return false;
    m_result = {};
    m_result.picture = QImage(static_cast<int>(width), static_cast<int>(height), f);
    if (m_result.picture.isNull() || m_result.picture.bytesPerLine() != bytesPerLine)
        return false;
    m_colours = static_cast<int>(colours);
    m_state = State::Colours;
    return true;
}

namespace {

std::atomic<qint64> machineMemoryInstead{0};
std::atomic<int> endMillisecondsInstead{0};

} // namespace

qint64 PictureProcess::helperMemory() {
    qint64 machine = machineMemoryInstead;
    if (machine <= 0) {
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return picture::kMostMemory;
        machine = qint64(pages) * pageSize;
    }
    return std::min(picture::kMostMemory, machine / 4);
}

void PictureProcess::setMachineMemory(qint64 bytes) {
    machineMemoryInstead = bytes;
}

void PictureProcess::setEndMilliseconds(int milliseconds) {
    endMillisecondsInstead = milliseconds;
}

namespace {

QString& helperInstead() {
    static QString helper;
    return helper;
}

} // namespace

QString PictureProcess::helperPath() {
    return helperInstead().isEmpty() ? sys::HelperProgram::path(QStringLiteral("velkora-picture"))
                                     : helperInstead();
}

void PictureProcess::setHelperPath(const QString& helper) {
    helperInstead() = helper;
}

BoundedImageReader::Result PictureProcess::decode(int descriptor, const BoundedImageReader::Options& options,
                                                  const QString& helper, int milliseconds) {
    if (!QFileInfo(helper).isExecutable()) {
        Result missing = refused(Failure::Unreadable);
        missing.number = 53;
        missing.description = QStringLiteral("Не найдена программа %1, которая читает рисунки: она должна "
                                             "лежать в одной папке с программой.")
                                  .arg(QFileInfo(helper).fileName());
        return missing;
    }
    // The descriptor stays open in the helper under its own number; the
    // standard ones are the helper's pipes.
    const int kept = descriptor > 2 ? descriptor : fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    const auto closeKept = qScopeGuard([kept, descriptor] {
        if (kept != descriptor && kept >= 0)
            ::close(kept);
    });
    QStringList arguments;
    if (options.autoTransform)
        arguments << QString::fromLatin1(picture::kTurn);
    sys::HelperProgram helperProgram(
        helper, arguments << QString::number(kept),
        {kCpuSeconds, sys::HelperProgram::Memory::Data, helperMemory(), kept, true});
    QProcess& process = helperProgram.process();
    const QDeadlineTimer deadline(milliseconds);
    const auto left = [&deadline] { return static_cast<int>(std::max<qint64>(1, deadline.remainingTime())); };
    if (!helperProgram.start(QIODevice::ReadWrite, left())) {
        Result failed = refused(Failure::Unreadable);
        failed.description = QStringLiteral("Не удалось запустить программу %1, которая читает рисунки.")
                                 .arg(QFileInfo(helper).fileName());
        return failed;
    }

    Answer answer(options);
    bool wellFormed = true;
    bool stopped = false;
    while (wellFormed && !answer.done() && !deadline.hasExpired()) {
        if ((stopped = sys::Stop::requested()))
            break;
        const bool more = process.waitForReadyRead(std::min(left(), kLookMilliseconds));
        // Rows go straight into the picture.
        if (const qint64 rows = answer.rowsLeft(); rows > 0)
            answer.filled(std::max<qint64>(0, process.read(answer.rowsAt(), rows)));
        wellFormed = answer.feed(process.readAllStandardOutput());
        if (const auto reply = answer.takeReply()) {
            process.write(*reply);
            process.waitForBytesWritten(left());
        }
        if (!more && process.state() == QProcess::NotRunning) {
            wellFormed = wellFormed && answer.feed(process.readAllStandardOutput());
            break;
        }
    }
    // The whole answer is in (after "M" there is nothing to wait for): the
    // helper has only to end, the user's stop still seen. One that ends on a
    // failure is a refusal: something went wrong in its decoding. So is one
    // that says more, at its first byte: a decoder taken over can write
    // without end, and nothing of it is kept (the wait takes in only what the
    // pipe holds at each look, never what the helper goes on to write). One
    // that has not ended within kEndMilliseconds (a decoder taken over can
    // hold it, a busy machine can be slow to end it) is ended, and its
    // answer, checked, kept: a slow machine must never turn a picture into a
    // refusal.
    bool answered = false;
    if (wellFormed && answer.done() && !answer.outOfMemory() && !stopped) {
        const int instead = endMillisecondsInstead;
        const QDeadlineTimer grace(instead > 0 ? instead : kEndMilliseconds);
        while (!(stopped = sys::Stop::requested())) {
            if (process.bytesAvailable() > 0)
                break;
            if (process.state() == QProcess::NotRunning) {
                answered = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
                break;
            }
            if ((answered = grace.hasExpired()))
                break;
            // Returns at the first byte, at the helper's end, or at the slice's.
            process.waitForReadyRead(
                static_cast<int>(std::clamp<qint64>(grace.remainingTime(), 1, kLookMilliseconds)));
        }
        // What it wrote as it ended counts as much.
        answered = answered && !stopped && process.bytesAvailable() == 0;
    }
    // A helper stopped by its limit of processor time ends on SIGXCPU, or on
    // SIGKILL when it went on past it.
    const bool outOfTime =
        deadline.hasExpired() ||
        (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::CrashExit &&
         (process.exitCode() == SIGXCPU || process.exitCode() == SIGKILL));
    helperProgram.end();
    if (stopped)
        return refused(Failure::Stopped);
    // A helper whose memory ran out, whatever it did after; a whole answer.
    if (answer.outOfMemory() || answered)
        return answer.result();
    // Out of time; or a decoder that crashed or said something else.
    return refused(outOfTime ? Failure::TimedOut : Failure::NotAPicture);
}

} // namespace ui
