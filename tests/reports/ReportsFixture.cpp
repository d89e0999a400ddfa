/*
 * Sets up what a report test works on: an opened data file, filled main-window state and a list
 * that grows with each athlete. addGirl writes a row and lists its ID, select marks one entry, and
 * input bundles database, state and list for a report's run. TMPDIR points into the test's home
 * while a fixture lives, and the destructor puts it back.
 */
#include "ReportsFixture.h"

#include "core/DataFile.h"
#include "support/DataRows.h"

#include <QBuffer>
#include <QImage>

namespace reports_test {

// m_oldTmp takes the old value in the initialiser list, before the body overwrites the variable.
ReportsFixture::ReportsFixture() : m_oldTmp(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", env.home().toLocal8Bit());
    database = core::openDataFile(env.dataFile());
    state.ClubFullName = QStringLiteral("Спортивная школа «Велкора»");
    state.SectionNAME = QStringLiteral("Художественная гимнастика");
}

ReportsFixture::~ReportsFixture() {
    // An unset TMPDIR and an empty one both read as empty, so either ends up unset.
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
}

std::int64_t ReportsFixture::addRow(const QString& table, const Fields& fields) const {
    return testenv::insertRow(database, table, fields);
}

std::int64_t ReportsFixture::addGirl(const QString& name, Fields more) {
    bool keyed = false;
    for (const auto& f : more)
        keyed = keyed || f.first == QLatin1String("GIRL_KEY");
    more.insert(more.begin(), {QStringLiteral("GIRL_NAME"), name});
    more.emplace_back(QStringLiteral("GIRL_SECTION"), QStringLiteral("1"));
    const std::int64_t id = addRow(QStringLiteral("GIRLS"), more);
    // The ID is known only after the insert, so the default key needs a second statement.
    if (!keyed)
        database.exec(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"),
                      {QString::number(id), id});
    list.push_back({QString::number(id), false});
    return id;
}

void ReportsFixture::select(int position) {
    // Every entry is assigned, which also clears an earlier selection.
    for (size_t i = 0; i < list.size(); ++i)
        list[i].selected = static_cast<int>(i) + 1 == position;
}

reports::ReportInput ReportsFixture::input() {
    return reports::ReportInput{database, state, list, QStringLiteral("Козлова Мария"), orderKind};
}

// GCC 12 guesses that moving the answer's std::variant reads an uninitialised
// QString (the alternative that is not held); the guess is wrong and is kept
// out of the build here, in the one place that needs it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void ReportsFixture::answer(ui::Answer a) {
    env.prompt.answer(a);
}
#pragma GCC diagnostic pop

QString ReportsFixture::document() const {
    return env.shell.opened.isEmpty() ? QString() : env.shell.opened.back();
}

QByteArray photoBitmap(int seed) {
    // The seed shifts each channel differently: pixel (0, 0) is black for seed 0 and (1, 7, 13)
    // for seed 1.
    QImage image(89, 97, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           qRgb((x * 3 + seed) % 256, (y * 2 + seed * 7) % 256, (x + y + seed * 13) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace reports_test
