#include "diary/elements/ElementSetPage.h"

#include "core/ElidingComboBox.h"
#include "core/ListColumns.h"
#include "core/MainState.h"
#include "core/frmMenuPic.h"
#include "diary/elements/ButtonStrip.h"
#include "diary/elements/ElementGrid.h"
#include "diary/elements/ElementTables.h"
#include "diary/elements/ImageFit.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMargins>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace elements {
namespace {
const QMargins kFrameMargins(6, 4, 6, 6);
} // namespace

ElementSetPage::ElementSetPage(ElementPageContext context, std::function<void(int)> dispatch, QObject* parent)
    : QObject(parent), m_ctx(std::move(context)), m_dispatch(std::move(dispatch)) {
    page = new QWidget;
    page->setObjectName(QStringLiteral("setPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    Picture15 = new QWidget;
    Picture15->setObjectName(QStringLiteral("Picture15"));
    auto* strip = new QHBoxLayout(Picture15);
    strip->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Элементы:"));
    strip->addWidget(label);
    for (int i = 0; i < 2; ++i) {
        // The set's name ends with "…" where the strip has no room for it.
        Combo7[static_cast<size_t>(i)] = i == 0 ? new core::ElidingComboBox : new QComboBox;
        Combo7[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Combo7(%1)").arg(i));
        Combo7[static_cast<size_t>(i)]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The kinds' list needs the room of its longest kind, which its own
        // least size gives it, whatever room a long set's name asks for.
        if (i == 0)
            Combo7[0]->setMinimumWidth(ElementGrid::px(2500));
        strip->addWidget(Combo7[static_cast<size_t>(i)]);
        connect(Combo7[static_cast<size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this] { Combo7_Click(); });
    }
    label->setBuddy(Combo7[0]);
    Check2 = new QCheckBox(QStringLiteral("Показывать картинку"));
    Check2->setObjectName(QStringLiteral("Check2"));
    strip->addWidget(Check2);
    strip->addStretch(1);
    Command10 = ButtonStrip::add(strip,
                                 {{46, "Добавить элемент в набор", 36},
                                  {47, "Удалить элемент из набора", 37},
                                  {48, "Справочник элементов", 39},
                                  {45, "Карточка в Word", 4}},
                                 m_dispatch, this);
    layout->addWidget(Picture15);

    Frame21 = new QGroupBox(QStringLiteral("Набор элементов"));
    Frame21->setObjectName(QStringLiteral("Frame21"));
    auto* inner = new QVBoxLayout(Frame21);
    inner->setContentsMargins(kFrameMargins);
    MSFlexGrid1 = new QTableWidget;
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    inner->addWidget(MSFlexGrid1);
    layout->addWidget(Frame21, 1);

    // The picture panel stands beside the grid, in a column of its own while
    // it is shown (keepPictureRoom); the user may drag it elsewhere.
    Picture19 = new QFrame(Frame21);
    Picture19->setObjectName(QStringLiteral("Picture19"));
    Picture19->setFrameShape(QFrame::Box);
    Picture19->setGeometry(QRect(QPoint(ElementGrid::px(300), ElementGrid::px(300)),
                                 QSize(ElementGrid::px(2355), ElementGrid::px(1995))));
    Picture19->setCursor(Qt::SizeAllCursor);
    Image8 = new QLabel(Picture19);
    Image8->setObjectName(QStringLiteral("Image8"));
    Image8->setAlignment(Qt::AlignCenter);
    Image8->setGeometry(Picture19->rect().adjusted(1, 1, -1, -1));
    Picture19->hide();
    Picture19->installEventFilter(this);
    Image8->installEventFilter(this);

    MSFlexGrid1->viewport()->installEventFilter(this);
    MSFlexGrid1->installEventFilter(this); // the panel follows the grid's place
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { SetSymPicture(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    // The grid has its rows from the start: the diary may fill it before the
    // main window lays it out.
    FormatFlexGrid();
    FillKindList();
}

void ElementSetPage::FormatFlexGrid() {
    using C = ElementGrid::Column;
    const Qt::Alignment centre = Qt::AlignCenter;
    ElementGrid::layOut(MSFlexGrid1,
                        {C{QStringLiteral("№"), 300, Qt::AlignLeft | Qt::AlignVCenter},
                         C{QStringLiteral("Элемент"), 1800, centre},
                         C{QStringLiteral("Название"), -1, Qt::AlignLeft | Qt::AlignVCenter},
                         C{QStringLiteral("Баллы"), 700, centre}, C{QStringLiteral("ID"), 0, centre},
                         C{QStringLiteral("Code"), 0, centre}, C{QStringLiteral("Картинка"), 2500, centre}},
                        centre, kRows, 2000, 250);
    // Row numbers and scores whole; the names take what the pictures leave.
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(MSFlexGrid1,
                               {{ColNumber, Kind::Value}, {ColName, Kind::Name}, {ColScore, Kind::Value}});
    ElementGrid::setCurrent(MSFlexGrid1, 1, ColSymbol);
}

void ElementSetPage::FillCombo7() {
    QComboBox* list = Combo7[0];
    {
        const QSignalBlocker quiet(list);
        list->clear();
        for (const ElementTables::Table& t : ElementTables(m_ctx.database).shownIn(m_ctx.state.SectionKEY))
            list->addItem(t.name, static_cast<qlonglong>(t.number));
        if (list->count() > 0)
            list->setCurrentIndex(0);
    }
    // The page follows the list; with no table left it shows nothing of the
    // table it showed before.
    Combo7_Click();
}

void ElementSetPage::FillKindList() {
    QComboBox* kinds = Combo7[1];
    {
        const QSignalBlocker quiet(kinds);
        kinds->clear();
        kinds->addItems({QStringLiteral("Исполняемые"), QStringLiteral("Желаемые")});
        kinds->setCurrentIndex(static_cast<int>(ElementSetKind::Performed));
    }
    Combo7_Click();
}

std::optional<std::int64_t> ElementSetPage::tableNumber() const {
    if (Combo7[0]->currentIndex() < 0)
        return std::nullopt;
    return Combo7[0]->currentData().toLongLong();
}

int ElementSetPage::kind() const {
    return std::max(0, Combo7[1]->currentIndex());
}

void ElementSetPage::Combo7_Click() {
    if (m_ctx.state.Filling)
        return;
    FillDiarySYM();
}

void ElementSetPage::FillDiarySYM() {
    fillRows();
    // The picture panel follows its option: ticked, it shows the picture of
    // the row the fill made current, from the first fill on.
    Check2_Click();
}

void ElementSetPage::fillRows() {
    std::int16_t& maxRow = m_ctx.state.MaxRow;
    ElementGrid::clearRows(MSFlexGrid1, 1, maxRow, kColumns);
    maxRow = 0;
    m_rows.clear();
    const auto athlete = m_ctx.athlete();
    if (!athlete)
        return;
    const auto table = tableNumber();
    if (!table)
        return;
    const auto key = athlete->key(m_ctx.database);
    if (!key)
        return;
    m_ctx.state.GirlKey = *key;
    m_rows = ElementSets(m_ctx.database).rows(*key, *table, kind());
    ElementGrid::setRows(MSFlexGrid1, static_cast<int>(m_rows.size()), kRows, 2000);
    std::vector<ElementGrid::Stored> stored;
    for (const ElementSets::Row& row : m_rows) {
        stored.push_back({row.symbol, ImageFit::box(0)});
        stored.push_back({row.picture, ImageFit::box(1)});
    }
    const std::vector<QPixmap> pictures = ElementGrid::pixmaps(stored);
    int r = 1;
    for (const ElementSets::Row& row : m_rows) {
        ElementGrid::setPicture(MSFlexGrid1, r, ColSymbol, pictures[size_t(r - 1) * 2]);
        ElementGrid::setText(MSFlexGrid1, r, ColName, row.name);
        ElementGrid::setText(MSFlexGrid1, r, ColScore, row.score);
        ElementGrid::setText(MSFlexGrid1, r, ColId, QString::number(row.id));
        ElementGrid::setText(MSFlexGrid1, r, ColCode, QString::number(row.code));
        ElementGrid::setPicture(MSFlexGrid1, r, ColPicture, pictures[size_t(r - 1) * 2 + 1]);
        ++r;
    }
    maxRow = static_cast<std::int16_t>(std::min(r, 32767));
    ElementGrid::setCurrent(MSFlexGrid1, 1, ColSymbol);
}

void ElementSetPage::DelElement() {
    if (m_ctx.state.MaxRow < 2)
        return;
    const int row = ElementGrid::row(MSFlexGrid1);
    const QString id = ElementGrid::text(MSFlexGrid1, row, ColId);
    if (row < 1 || id.isEmpty())
        return;
    const auto athlete = m_ctx.athlete();
    if (!athlete)
        return;
    const QString question = QStringLiteral("Удалить из набора элемент \"") +
                             ElementGrid::text(MSFlexGrid1, row, ColName) + QStringLiteral("\" для ") +
                             athlete->name + u'?';
    if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    ElementSets(m_ctx.database).remove(id.toLongLong());
    FillDiarySYM();
}

void ElementSetPage::Check2_Click() {
    Picture19->setVisible(Check2->isChecked());
    keepPictureRoom();
    if (Check2->isChecked()) {
        Picture19->raise();
        SetSymPicture();
    }
}

void ElementSetPage::keepPictureRoom() {
    // Shown, the panel has a column of its own at the frame's right, so that
    // it covers neither the grid's heading nor the elements' names; the grid
    // takes the rest of the frame.
    QMargins margins = kFrameMargins;
    if (Check2->isChecked())
        margins.setRight(margins.right() + Picture19->width() + kFrameMargins.right());
    if (Frame21->layout()->contentsMargins() != margins)
        Frame21->layout()->setContentsMargins(margins);
    Pict_position();
}

void ElementSetPage::SetSymPicture() {
    // The panel shows the picture of the element in the current row.
    const int row = ElementGrid::row(MSFlexGrid1);
    const QPixmap picture = row >= 1 ? ElementGrid::picture(MSFlexGrid1, row, ColPicture) : QPixmap();
    // The whole picture in its proportions: made smaller where the panel is
    // smaller, never stretched.
    if (picture.isNull())
        Image8->clear();
    else if (picture.width() > Image8->width() || picture.height() > Image8->height())
        Image8->setPixmap(picture.scaled(Image8->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        Image8->setPixmap(picture);
}

void ElementSetPage::Pict_position() {
    // Not dragged, the panel stands at the top of its column beside the grid.
    if (!m_pictureMoved) {
        const QRect grid = MSFlexGrid1->geometry();
        Picture19->move(grid.right() + 1 + kFrameMargins.right(), grid.top());
        return;
    }
    // A panel dragged out of the frame, or left outside a smaller frame, comes back into it.
    const QRect room = Frame21->rect();
    QRect g = Picture19->geometry();
    g.moveLeft(std::clamp(g.left(), 0, std::max(0, room.width() - g.width())));
    g.moveTop(std::clamp(g.top(), 0, std::max(0, room.height() - g.height())));
    Picture19->setGeometry(g);
}

void ElementSetPage::MSFlexGrid1_MouseUp(Qt::MouseButton button, const QPoint& at) {
    const auto [row, column] = ElementGrid::cellAt(MSFlexGrid1, at);
    if (row < 1 || column < 1)
        return;
    if (button == Qt::LeftButton) {
        SetSymPicture();
        return;
    }
    MSFlexGrid1->setFocus();
    ElementGrid::setCurrent(MSFlexGrid1, row, column);
    SetSymPicture();
    if (frmMenuPic* menus = m_ctx.menus ? m_ctx.menus() : nullptr)
        menus->PopupMenu(QStringLiteral("mnuPopup6"), MSFlexGrid1->viewport()->mapToGlobal(at));
}

bool ElementSetPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSFlexGrid1) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            Pict_position();
        return false;
    }
    if (watched == MSFlexGrid1->viewport()) {
        // Another button than the left one moves the current cell only on its release.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            MSFlexGrid1_MouseUp(mouse->button(), mouse->position().toPoint());
        }
        return false;
    }
    if (watched == Picture19 || watched == Image8) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_dragFrom = mouse->globalPosition().toPoint() - Picture19->pos();
            m_dragging = true;
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging) {
            Picture19->move(mouse->globalPosition().toPoint() - m_dragFrom);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            m_pictureMoved = true;
            Pict_position();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace elements
