/*
 * Builds the diary's text pages from one table of tabs, captions and button indices, and carries
 * their text between the boxes, the database, files and Word. An edit marks its page in m_changed
 * and raises the shared DiaryTextChanged flag; saving the page or declining the question lifts the
 * mark, and the flag falls with the last mark. Code that fills or empties boxes for an athlete
 * sets m_filling first, so that it does not count as an edit. The flag can also be lowered
 * elsewhere, so both checks take a lowered flag as the order to drop leftover marks.
 */
#include "diary/TextPages.h"

#include "core/LookStyle.h"
#include "core/MainState.h"
#include "core/OffThread.h"
#include "diary/DiaryButtons.h"
#include "diary/DiaryContext.h"
#include "diary/DiaryFile.h"
#include "diary/DiaryTextBox.h"
#include "diary/documents/TextPageDocument.h"
#include "platform/db/Database.h"
#include "platform/system/NumberedError.h"
#include "platform/system/Paths.h"
#include "platform/ui/Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace diary {

namespace {
// The rows stand in the order of DiaryTexts::Page, because a page's number is its index here; the
// tab numbers follow no order. After the caption come the save, word, load, clear, font, color and
// back indices: the first row has save 4, word 3, load 18. An index must not occur twice, as the
// lookups below stop at the first match.
const TextPages::Spec kSpecs[DiaryTexts::PageCount] = {
    {0, "Text10", "Frame11", "Picture7", "Важная информация", 4, 3, 18, 23, 27, 32, 37},
    {10, "Text11", "Frame14", "Picture8", "Заметки", 6, 5, 17, 22, 28, 33, 38},
    {8, "Text12", "Frame15", "Picture9", "Комплексы ОФП и СФП", 8, 7, 19, 24, 29, 34, 39},
    {7, "Text13", "Frame16", "Picture10", "Комплексы Хореографии", 10, 9, 20, 25, 30, 35, 40},
    {6, "Text15", "Frame19", "Picture13", "Комплексы предметной подготовки", 14, 13, 21, 26, 31, 36, 41},
};
const QString kQuestion = QStringLiteral("Данные Дневника изменены. Сохранить изменения?");
} // namespace

const TextPages::Spec& TextPages::spec(Page page) {
    return kSpecs[page];
}

// Walks the table row by row, so index 18 gives the first row's page with Load. Index 27, a font
// button, gives nothing: font and colours apply to all the pages at once and need no page.
std::optional<std::pair<TextPages::Page, TextPages::Action>> TextPages::buttonAction(int index) {
    for (int p = 0; p < DiaryTexts::PageCount; ++p) {
        const Spec& s = kSpecs[p];
        const auto page = static_cast<Page>(p);
        if (index == s.save)
            return std::pair{page, Action::Save};
        if (index == s.word)
            return std::pair{page, Action::Word};
        if (index == s.load)
            return std::pair{page, Action::Load};
        if (index == s.clear)
            return std::pair{page, Action::Clear};
    }
    return std::nullopt;
}

// Searches by the tab column, since tab and page numbers differ: tab 10 belongs to the second row,
// page 1.
std::optional<TextPages::Page> TextPages::pageOfTab(int tab) {
    for (int p = 0; p < DiaryTexts::PageCount; ++p)
        if (kSpecs[p].tab == tab)
            return static_cast<Page>(p);
    return std::nullopt;
}

std::optional<TextPages::Page> TextPages::pageOfButton(int index) {
    for (int p = 0; p < DiaryTexts::PageCount; ++p) {
        const Spec& s = kSpecs[p];
        for (int i : {s.save, s.word, s.load, s.clear, s.font, s.color, s.back})
            if (i == index)
                return static_cast<Page>(p);
    }
    return std::nullopt;
}

TextPages::TextPages(DiaryContext& context, DiaryButtons& buttons, std::function<void(int)> showPage,
                     QObject* parent)
    : QObject(parent), m_ctx(context), m_buttons(buttons), m_showPage(std::move(showPage)) {}

// A second call returns the widget already made, so controls and connections exist once. The box
// is left empty here; fillPage brings in the text. The widget is created without a parent, so the
// caller has to place it in one.
QWidget* TextPages::buildPage(Page page) {
    if (m_pages[page])
        return m_pages[page];
    using P = DiaryButtons::Picture;
    const Spec& s = kSpecs[page];
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(s.panel));
    auto* bar = new QHBoxLayout(panel);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    bar->addWidget(m_buttons.make(s.word, QStringLiteral("Карточка в Word"), P::Word));
    bar->addWidget(m_buttons.make(s.save, QStringLiteral("Сохранить"), P::Save));
    bar->addWidget(m_buttons.make(s.load, QStringLiteral("Загрузить из файла"), P::Load));
    bar->addWidget(m_buttons.make(s.clear, QStringLiteral("Удалить текст"), P::Clear));
    bar->addWidget(m_buttons.make(s.font, QStringLiteral("Шрифт (для всех текстовых страниц)"), P::Font));
    bar->addWidget(
        m_buttons.make(s.color, QStringLiteral("Цвет текста (для всех текстовых страниц)"), P::TextColor));
    bar->addWidget(
        m_buttons.make(s.back, QStringLiteral("Цвет фона (для всех текстовых страниц)"), P::BackColor));
    bar->addStretch(1);
    layout->addWidget(panel);
    auto* frame = new QGroupBox(QString::fromUtf8(s.caption));
    frame->setObjectName(QString::fromLatin1(s.frame));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(6, 4, 6, 6);
    auto* box = new DiaryTextBox;
    box->setObjectName(QString::fromLatin1(s.box));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A look chosen before this page existed is caught up with here, as setLook reaches only the
    // boxes already made.
    if (m_look)
        core::LookStyle::apply(box, *m_look);
    inner->addWidget(box);
    layout->addWidget(frame, 1);
    m_pages[page] = widget;
    m_boxes[page] = box;
    // Both handlers carry the page number by value, so one pair of methods serves every box.
    connect(box, &QPlainTextEdit::textChanged, this, [this, page] { boxChanged(page); });
    connect(box, &DiaryTextBox::focusLeft, this,
            [this, page](Qt::FocusReason reason) { focusLeft(page, reason); });
    return widget;
}

// Runs on every change of the box's text, typed or set by code. m_filling tells the two apart:
// without it, showing an athlete's stored text would already raise the question about saving.
void TextPages::boxChanged(Page page) {
    if (m_filling)
        return;
    m_changed.insert(page);
    m_ctx.state.DiaryTextChanged = true;
}

// The set and the flag are reset together; a flag left up with an empty set would claim changes
// that no page has.
void TextPages::forgetChanges() {
    m_changed.clear();
    m_ctx.state.DiaryTextChanged = false;
}

// Empties the boxes under m_filling, so that the emptying is not taken for the user deleting the
// text. Unsaved edits are dropped without a question, so savePending has to come first where they
// matter.
void TextPages::clear() {
    m_filling = true;
    for (DiaryTextBox* box : m_boxes)
        if (box)
            box->clear();
    m_filling = false;
    forgetChanges();
}

// Clears before looking for an athlete, so with none selected the boxes stay empty instead of
// showing the previous one's text. One load brings the texts of all pages, and pages not made yet
// are skipped.
void TextPages::FillDiaryTXT() {
    clear();
    if (std::none_of(m_boxes.begin(), m_boxes.end(), [](const DiaryTextBox* box) { return box; }))
        return; // no page made yet: each takes its text when it is made
    const auto key = m_ctx.selectedKey();
    if (!key)
        return;
    const auto texts = DiaryTexts::load(m_ctx.database, *key);
    m_filling = true;
    for (int p = 0; p < DiaryTexts::PageCount; ++p)
        if (DiaryTextBox* box = m_boxes[static_cast<size_t>(p)])
            box->setPlainText(DiaryTexts::toBox(texts[static_cast<size_t>(p)]));
    m_filling = false;
}

// Fills a single box and leaves the marks of the other pages alone, unlike FillDiaryTXT, which
// forgets them all. It reads by the shown key, the same one SaveDiaryTXT writes by.
void TextPages::fillPage(Page page) {
    DiaryTextBox* box = m_boxes[page];
    if (!box || !m_ctx.hasAthletes())
        return;
    const auto key = m_ctx.shownKey();
    if (!key)
        return;
    const auto texts = DiaryTexts::load(m_ctx.database, *key);
    m_filling = true;
    box->setPlainText(DiaryTexts::toBox(texts[static_cast<size_t>(page)]));
    m_filling = false;
}

// Stores what the box holds now, whether or not the page is marked. On an early return the mark
// stays as it was.
void TextPages::SaveDiaryTXT(Page page) {
    if (!m_ctx.hasAthletes() || !m_boxes[page])
        return; // a page not made yet holds nothing typed
    const auto key = m_ctx.shownKey();
    if (!key)
        return; // the athlete is gone, and with it the diary
    DiaryTexts::save(m_ctx.database, *key, page, DiaryTexts::toStored(m_boxes[page]->toPlainText()));
    m_changed.erase(page);
    // The flag stays up while another page is still unsaved: with two pages marked, saving one
    // leaves one mark and a raised flag.
    m_ctx.state.DiaryTextChanged = !m_changed.empty();
}

void TextPages::focusLeft(Page page, Qt::FocusReason reason) {
    // A context menu of the box, or another window taking the focus, is no
    // leaving of the page.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    CheckDiaryTXTchange(page);
}

// Decides by where the focus has gone whether to ask at all. The order matters: stale marks are
// dropped first, then the two places that handle the page themselves are let through, and only
// then is the page's own mark looked at.
void TextPages::CheckDiaryTXTchange(Page page) {
    if (!m_ctx.hasAthletes())
        return;
    if (!m_ctx.state.DiaryTextChanged)
        m_changed.clear(); // the flag was cleared where the diary was refilled
    const QWidget* now = QApplication::focusWidget();
    const QWidget* list = m_ctx.links().athleteList();
    // The athlete register asks about the page itself when it switches athletes.
    if (now && list && (now == list || list->isAncestorOf(now)))
        return;
    // The page's own save button stores the page.
    if (now && now == m_buttons.button(kSpecs[page].save))
        return;
    // Only this page's mark counts; changes on another page raise the flag too but are no reason
    // to ask here.
    if (!changed(page))
        return;
    const ui::Answer answer =
        ui::prompt().msgBox(kQuestion, ui::Buttons::YesNoCancel, ui::Icon::Question, ui::applicationTitle());
    if (answer == ui::Answer::Yes) {
        SaveDiaryTXT(page);
    } else if (answer == ui::Answer::No) {
        // No lifts the mark without touching the box, so the question does not return until the
        // text changes again.
        m_changed.erase(page);
        m_ctx.state.DiaryTextChanged = !m_changed.empty();
    } else {
        // Back to the page, once the click that left it has done its work.
        QTimer::singleShot(0, this, [this, page] {
            // The diary's tab and then the page come to the front before the box takes the focus,
            // since a hidden widget cannot receive it at once. The mark is still set, so leaving
            // the page again asks again.
            m_ctx.links().showDiaryTab();
            m_showPage(kSpecs[page].tab);
            m_boxes[page]->setFocus(Qt::OtherFocusReason);
        });
    }
}

// Squares the flag with the marks before asking: a lowered flag drops the marks, and a raised flag
// without marks is lowered. The question therefore appears only when both agree that something is
// unsaved.
void TextPages::savePending() {
    if (!m_ctx.state.DiaryTextChanged) {
        m_changed.clear();
        return;
    }
    if (m_changed.empty()) {
        m_ctx.state.DiaryTextChanged = false;
        return;
    }
    if (ui::prompt().msgBox(kQuestion, ui::Buttons::YesNo, ui::Icon::Question, ui::applicationTitle()) ==
        ui::Answer::Yes) {
        // SaveDiaryTXT erases each page from m_changed, which would invalidate an iterator running
        // over that set, so the loop walks a copy.
        const std::set<Page> pages = m_changed;
        // One transaction spans the saves of all marked pages and is committed after the last of
        // them.
        db::Transaction transaction(m_ctx.database);
        for (Page p : pages)
            SaveDiaryTXT(p);
        transaction.commit();
    } else {
        forgetChanges();
    }
}

// Runs without m_filling, so clearing a page that held text marks it as changed; the stored text
// stays until the page is saved. The page must have been made.
void TextPages::clearPage(Page page) {
    m_boxes[page]->clear();
}

// Puts a file's text into the box only; the database is not touched. m_filling stays down, so the
// page becomes marked and is stored like typed text. The page must have been made, as its box is
// used unchecked.
void TextPages::LoadDiaryFile(Page page) {
    try {
        const QString path = ui::prompt().openFile(QStringLiteral("Open"),
                                                   QStringLiteral("Документы Word,TXT (*.doc *.docx *.txt)"),
                                                   sys::programFolder());
        if (path.isEmpty())
            return; // cancelled
        // Read whole before the page is touched: a refused file leaves it as it was.
        const QString text =
            core::OffThread::run<QString>([&path](const core::OffThread::Progress& progress) {
                return DiaryTexts::toBox(DiaryFile::read(path, progress));
            });
        DiaryTextBox* box = m_boxes[page];
        // An empty box has nothing to lose, so the text goes in without a question.
        if (box->toPlainText().isEmpty()) {
            box->setPlainText(text);
            return;
        }
        const ui::Answer answer =
            ui::prompt().msgBox(QStringLiteral("Заменить существующий текст или добавить в конец? "
                                               "(Да-заменить, Нет-добавить)"),
                                ui::Buttons::YesNo, ui::Icon::Question, ui::applicationTitle());
        // The appended text follows directly, with no line break put between: "abc" and "def"
        // become "abcdef".
        if (answer == ui::Answer::Yes)
            box->setPlainText(text);
        else
            box->setPlainText(box->toPlainText() + text);
    } catch (const sys::NumberedError& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(e.number()).arg(e.description()),
                            ui::Buttons::Ok, ui::Icon::Critical, ui::applicationTitle());
    }
}

// Takes the text from the box, not from the database, so unsaved edits are in the document as
// well. The page must have been made.
void TextPages::ToWordDiaryTXT(Page page) {
    TextPageValues v;
    v.athlete = m_ctx.links().athleteName();
    v.section = m_ctx.state.SectionNAME;
    v.title = QString::fromUtf8(kSpecs[page].caption);
    v.text = m_boxes[page]->toPlainText();
    TextPageDocument::run(v);
}

// With no look set, a throwaway box is read for its defaults, so the dialogs below start from what
// a new page shows.
core::Look TextPages::look() const {
    if (m_look)
        return *m_look;
    // Never set: the look a page has when it is made.
    const DiaryTextBox fresh;
    return core::LookStyle::of(&fresh);
}

// Remembers the look before applying it, so that pages made later take it in buildPage.
void TextPages::setLook(const core::Look& look) {
    m_look = look;
    for (DiaryTextBox* box : m_boxes)
        if (box)
            core::LookStyle::apply(box, look);
}

// Changes only the font fields of the current look, so both colours survive the choice.
void TextPages::SetDiaryFont() {
    const core::Look now = look();
    // The font the pages show, made or not.
    DiaryTextBox sample;
    core::LookStyle::applyFont(&sample, now);
    const auto font = ui::prompt().chooseFont(sample.font(), QStringLiteral("Шрифт Дневника"));
    if (!font)
        return; // the preset font, which all five already share
    core::Look next = now;
    next.fontName = font->family();
    next.bold = font->bold();
    next.italic = font->italic();
    // QFont reports -1 as its point size when the font was sized in pixels; the present size is
    // kept then.
    next.size = font->pointSizeF() > 0 ? font->pointSizeF() : now.size;
    setLook(next);
}

// Works on a copy of the whole look, so font and background stay as they are. A cancelled dialog
// returns before setLook, leaving an unset look unset.
void TextPages::SetDiaryFontColor() {
    const core::Look now = look();
    const auto color = ui::prompt().chooseColor(core::colorFromNumber(now.foreColor),
                                                QStringLiteral("Цвет текста Дневника"));
    if (!color)
        return;
    core::Look next = now;
    next.foreColor = core::colorToNumber(*color);
    setLook(next);
}

// The counterpart for the background; the look holds colours as numbers, so the choice is
// converted on the way in and out.
void TextPages::SetDiaryBackColor() {
    const core::Look now = look();
    const auto color =
        ui::prompt().chooseColor(core::colorFromNumber(now.backColor), QStringLiteral("Цвет фона Дневника"));
    if (!color)
        return;
    core::Look next = now;
    next.backColor = core::colorToNumber(*color);
    setLook(next);
}

} // namespace diary
