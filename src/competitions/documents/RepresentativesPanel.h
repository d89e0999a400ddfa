#pragma once

#include "competitions/documents/RequestStore.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;

namespace competitions {

// The team's five representatives (name, role, phone) and its doctor with
// the doctor's phone, as both the application dialog and the representatives
// dialog show them. A name typed or chosen looks up its phone: a coach's for
// a representative, the one a competition gives for the doctor. Every edit
// is reported through edited(), which sets the dialog's changed flag.
class RepresentativesPanel : public QWidget {
    Q_OBJECT
public:
    // `roleHeading` heads the role column; `doctorWidth` is the doctor box's
    // width in twips.
    RepresentativesPanel(const db::Database& database, const QString& roleHeading, double doctorWidth,
                         QWidget* parent = nullptr);

    // The lists: an empty item and the coaches in every name list, an empty
    // item, "Тренер" and "Судья" in every role list, the doctors; the empty
    // items selected, so that the phones end empty.
    void fillLists(const QStringList& coaches, const QStringList& doctors);
    // The stored team: every field that is not NULL goes into its box, a
    // name first (which looks up its phone), so a stored phone wins over the
    // looked-up one and a NULL phone keeps it.
    void load(const RequestStore::Stored& stored);
    TeamValues values() const;

    // The phone lookup of representative row `row` (0-4), or of the doctor (5).
    void lookUpPhone(int row);

    std::array<QComboBox*, 5> Combo1{};
    std::array<QComboBox*, 5> Combo2{};
    std::array<QLineEdit*, 6> Text1{};
    QComboBox* Combo3 = nullptr;

signals:
    void edited();

private:
    RequestStore m_store;
};

} // namespace competitions
