#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

namespace core {

// The pages of a tab set whose controls are made when first needed: a page
// added here stands empty until its tab is brought to the front, or until a
// command or a document asks for it (`build`), and is then built once. A
// build that throws leaves the page unbuilt, to be built again when it is
// next needed; brought to the front, the failure is shown as "Ошибка N …".
//
// The build runs from the tab set's own change of page, which QTabWidget
// reports after the switch, when drawing is on again; never from a show
// event, which QTabWidget sends while it holds drawing off on its pages (a
// page built there keeps the drawing state of that moment).
class LazyTabs : public QObject {
    Q_OBJECT
public:
    explicit LazyTabs(QTabWidget* tabs);

    // Adds `page` as a tab; `build` fills it with its controls the first time
    // it is needed. A page without `build` counts as built.
    int addTab(QWidget* page, const QString& caption, std::function<void()> build = {});
    bool isBuilt(int index) const;
    // Builds the page now when it is not built yet; the build's failure
    // reaches the caller, and the page stays to be built.
    void build(int index);
    void buildCurrent();
    QTabWidget* tabs() const { return m_tabs; }

signals:
    // The page `index` has just been built (its controls are in the tab set).
    void built(int index);

private:
    QTabWidget* m_tabs;
    std::vector<std::function<void()>> m_builders; // empty once built
    QSet<int> m_building;                          // builds under way
    bool m_adding = false;
};

} // namespace core
