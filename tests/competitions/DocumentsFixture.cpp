/*
 * Sets up what the document tests share: a temporary folder under the test's home, a named club,
 * and helpers that read stored participants and the path the recording shell opened last. TMPDIR
 * is saved before it is replaced and put back on destruction, so later tests in the process see
 * the old value.
 */
#include "DocumentsFixture.h"

#include "competitions/EventStore.h"

#include <QBuffer>
#include <QImage>

namespace competitions_test {

DocumentsFixture::DocumentsFixture() : m_oldTmp(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", env.home().toLocal8Bit());
    state.ClubFullName = QStringLiteral("Спортивная школа «Велкора»");
    state.ClubName = QStringLiteral("Велкора");
}

DocumentsFixture::~DocumentsFixture() {
    // qgetenv gives an empty array for an unset variable, so empty means unset here.
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
}

competitions::Context DocumentsFixture::jobsContext() {
    competitions::Context ctx{database, state, hooks, jobs};
    return ctx;
}

std::vector<competitions::ParticipantRow> DocumentsFixture::stored(const QString& eventKey) {
    return competitions::EventStore(database).participants(eventKey);
}

QString DocumentsFixture::document() const {
    return env.shell.opened.isEmpty() ? QString() : env.shell.opened.back();
}

QByteArray DocumentsFixture::letterhead() {
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x60, 0xA0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace competitions_test
