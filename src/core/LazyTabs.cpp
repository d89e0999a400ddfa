#include "core/LazyTabs.h"

#include "core/Guarded.h"

#include <QTabWidget>

namespace core {

LazyTabs::LazyTabs(QTabWidget* tabs) : QObject(tabs), m_tabs(tabs) {
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The first tab added becomes the current one: nothing is shown yet.
        // A build that fails says so here; its page is built at its next showing.
        if (!m_adding)
            guarded([this, index] { build(index); })();
    });
}

int LazyTabs::addTab(QWidget* page, const QString& caption, std::function<void()> build) {
    m_adding = true;
    const int index = m_tabs->addTab(page, caption);
    m_adding = false;
    if (static_cast<int>(m_builders.size()) <= index)
        m_builders.resize(static_cast<size_t>(index) + 1);
    m_builders[static_cast<size_t>(index)] = std::move(build);
    return index;
}

bool LazyTabs::isBuilt(int index) const {
    return index < 0 || index >= static_cast<int>(m_builders.size()) ||
           !m_builders[static_cast<size_t>(index)];
}

void LazyTabs::build(int index) {
    if (isBuilt(index) || m_building.contains(index))
        return; // a build that asks for its own page again finds it under way
    // A copy: a build may add tabs. The builder is given up only once it has
    // run through: a build that failed (a data file held by another program)
    // is run again the next time the page is needed.
    const std::function<void()> make = m_builders[static_cast<size_t>(index)];
    m_building.insert(index);
    try {
        make();
    } catch (...) {
        m_building.remove(index);
        throw;
    }
    m_building.remove(index);
    m_builders[static_cast<size_t>(index)] = nullptr;
    // A layout shows the widgets it is given one turn of the event loop
    // later; the page is shown whole now, as if it had always been there.
    if (QWidget* page = m_tabs->widget(index))
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() &&
                !(child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)))
                child->show();
    emit built(index);
}

void LazyTabs::buildCurrent() {
    build(m_tabs->currentIndex());
}

} // namespace core
