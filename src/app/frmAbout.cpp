/*
 * Builds the about box in its constructor. The texts are worked out first by texts() from the
 * version tag, the build date and the program folder, while the link names and addresses come from
 * WebLinks. The controls are then laid out from top to bottom, and the links are connected last,
 * when all the labels exist. Small helpers set colours and fonts, so that the labels differ only
 * where the constructor says so.
 */
#include "app/frmAbout.h"

#include "app/LinkLabel.h"
#include "core/FixedWindow.h"
#include "core/MainState.h"
#include "core/MenuPictures.h"
#include "core/WebLinks.h"
#include "platform/system/Paths.h"
#include "platform/system/Shell.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kBlue(0, 0, 255);

// The frame is made without a parent; the layout it is added to gives it to the dialog, which then
// deletes it.
QFrame* line(const QString& name, const QColor& colour) {
    auto* f = new QFrame;
    f->setObjectName(name);
    f->setFrameShape(QFrame::HLine);
    // A plain frame is drawn in the palette's WindowText colour, which is why the colour is set
    // through that role below.
    f->setFrameShadow(QFrame::Plain);
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, colour);
    f->setPalette(p);
    return f;
}

void blue(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, kBlue);
    w->setPalette(p);
}

// Starts from the widget's own font and changes size and underline alone. Leaving out the last
// argument switches underlining off.
void pointSize(QWidget* w, double size, bool underline = false) {
    QFont f = w->font();
    f.setPointSizeF(size);
    f.setUnderline(underline);
    w->setFont(f);
}
} // namespace

frmAbout::Texts frmAbout::texts(const QString& versionTag, const QString& buildDate, const QString& folder) {
    Texts t;
    // Keeps the ten characters of DD.MM.YYYY and drops whatever follows.
    const QString date = buildDate.left(10);
    t.buildDate = QStringLiteral("Дата сборки: ") + date;
    // The year is the last four characters: "Дата сборки: 31.12.2025" gives "2025". Without a date
    // the same cut would return the end of the label, so an empty date gives an empty year and the
    // version ends in "()".
    const QString year = date.isEmpty() ? QString() : t.buildDate.right(4);
    t.version = QStringLiteral("Версия ") + versionTag + QStringLiteral(" (") + year + u')';
    t.folder = QStringLiteral("Рабочая папка: ") + folder;
    return t;
}

QString frmAbout::programBuildDate() {
#ifdef VELKORA_BUILD_DATE
    // The macro has to expand to a string literal, since QStringLiteral takes nothing else.
    // Without the macro the date is empty, which texts() accepts.
    return QStringLiteral(VELKORA_BUILD_DATE);
#else
    return {};
#endif
}

frmAbout::frmAbout(const MainState& state, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О программе Velkora"));
    core::FixedWindow::setFlags(this);
    QFont base(QStringLiteral("Arial Unicode MS"));
    base.setPointSizeF(8.25);
    setFont(base);

    // Read once for the whole box. The two addresses are kept in members because the click
    // handlers need them after the constructor has returned.
    const core::WebLinks links = core::WebLinks::read();
    m_siteUrl = links.siteUrl;
    m_schoolUrl = links.schoolUrl;
    const QString folder = sys::programFolder();
    const Texts t = texts(state.VersionTag, programBuildDate(), folder);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Index 1 takes picture 9 and index 0 picture 14; further down they are placed to the left and
    // to the right of the title.
    for (int i : {1, 0}) {
        picIcon[i] = new QLabel;
        picIcon[i]->setObjectName(QStringLiteral("picIcon(%1)").arg(i));
        picIcon[i]->setPixmap(i == 1 ? core::MenuPictures::image1(9, 32)
                                     : core::MenuPictures::image1(14, 32));
    }
    lblTitle = new QLabel(QStringLiteral("База данных спортивного клуба"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    pointSize(lblTitle, 13.5);
    blue(lblTitle);
    top->addWidget(picIcon[1]);
    // The stretch of 1 gives the title the spare width, which keeps the two pictures at the edges.
    top->addWidget(lblTitle, 1);
    top->addWidget(picIcon[0]);
    layout->addLayout(top);

    lblVersion = new QLabel(t.version);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    blue(lblVersion);
    layout->addWidget(lblVersion);

    lblDescription = new QLabel(QStringLiteral(
        "Программа Velkora представляет собой  универсальную учетную систему для ведения базы данных "
        "спортсменов, "
        "занимающихся разными видами спорта. Программа позволяет вести учет спортсменов, формировать "
        "приказы, "
        "отмечать участие в соревнованиях, принимать оплату, создавать  разнообразные отчеты и выгрузки всех "
        "необходимых сведений о спортсменах. Программа проста в использовании и не требует специальной "
        "подготовки."));
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setAlignment(Qt::AlignCenter);
    lblDescription->setWordWrap(true);
    blue(lblDescription);
    layout->addWidget(lblDescription);
    // A white line straight above a grey one, so that the pair reads as a groove.
    layout->addWidget(line(QStringLiteral("Line1(0)"), Qt::white));
    layout->addWidget(line(QStringLiteral("Line1(1)"), Qt::gray));

    auto* site = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("Сайт программы:"));
    Label3->setObjectName(QStringLiteral("Label3"));
    pointSize(Label3, 9.75);
    blue(Label3);
    Label4 = new LinkLabel(links.siteName);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setToolTip(QStringLiteral("Перейти на сайт программы"));
    pointSize(Label4, 9.75, true);
    blue(Label4);
    site->addWidget(Label3);
    site->addWidget(Label4, 1);
    layout->addLayout(site);

    Label2 = new LinkLabel(t.folder);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setToolTip(QStringLiteral("Перейти к рабочей папке"));
    // This label gets a font of its own, with another family, so pointSize() is not used for it.
    QFont folderFont(QStringLiteral("MS Sans Serif"));
    folderFont.setPointSizeF(8.25);
    folderFont.setUnderline(true);
    Label2->setFont(folderFont);
    Label2->setWordWrap(true);
    blue(Label2);
    layout->addWidget(Label2);

    Label1 = new QLabel(t.buildDate);
    Label1->setObjectName(QStringLiteral("Label1"));
    blue(Label1);
    layout->addWidget(Label1);
    layout->addWidget(line(QStringLiteral("Line1(3)"), Qt::gray));

    Label5 = new QLabel(QStringLiteral("Программа разработана по заказу и при содействии спортивной школы"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    layout->addWidget(Label5);
    Label6 = new LinkLabel(links.schoolName);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setToolTip(QStringLiteral("Перейти на сайт школы"));
    Label6->setAlignment(Qt::AlignCenter);
    pointSize(Label6, 9.75, true);
    blue(Label6);
    layout->addWidget(Label6);
    layout->addWidget(line(QStringLiteral("Line1(2)"), Qt::gray));

    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    // The stretch before the button pushes it to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);

    // The folder is captured by value, because the local variable is gone by the time of a click.
    // The next two handlers read members through this; with the dialog as context, all three
    // connections end when it is destroyed.
    connect(Label2, &LinkLabel::clicked, this, [folder] { sys::Shell::current().openFolder(folder); });
    connect(Label4, &LinkLabel::clicked, this, [this] { sys::OpenWithShell(m_siteUrl); });
    connect(Label6, &LinkLabel::clicked, this, [this] { sys::OpenWithShell(m_schoolUrl); });
    // OK is the default button (Enter) and the way out (Esc, which QDialog maps to reject).
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // The width is set before apply(), because the height of the wrapped labels depends on it.
    setFixedWidth(400);
    setSizeGripEnabled(false);
    core::FixedWindow::apply(this);
}
