#include "platform/ui/FileDialogColumns.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The file dialogs keep the titles the program gives them ("Open",
// "Save as"), and they are Qt's own, in Russian, whatever the system's
// language: buttons, captions and the columns of the file list.
TEST(QtPromptFileDialogs, KeepTheirTitlesAndSpeakRussian) {
    ui::QtPrompt prompt;
    struct Case {
        std::function<QString()> show;
        const char* title;
        const char* accept;
    };
    const Case cases[] = {
        {[&] { return prompt.openFile("Open", "Все документы (*.*)", {}); }, "Open", "&Открыть"},
        {[&] { return prompt.saveFile("Save as", "Формат BMP (*.bmp)", {}, {}); }, "Save as", "&Сохранить"},
        {[&] { return prompt.openFile("Выбрать шаблон", "Все документы (*.*)", {}); }, "Выбрать шаблон",
         "&Открыть"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QString seen;
        QStringList buttons;
        bool russianColumns = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                seen = d->windowTitle();
                for (const QPushButton* b : d->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
                    buttons << b->text();
                russianColumns = qobject_cast<ui::FileDialogColumns*>(d->proxyModel()) != nullptr &&
                                 d->testOption(QFileDialog::DontUseNativeDialog);
                d->reject();
            }
        });
        EXPECT_EQ(c.show(), QString()) << "cancelled";
        EXPECT_EQ(seen, QString::fromUtf8(c.title));
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.accept))) << buttons.join(", ").toStdString();
        EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(", ").toStdString();
        EXPECT_TRUE(russianColumns);
    }
}

// A name typed without an extension gets the one asked for, and the dialog
// asks before that name replaces a file; a name with any extension is kept.
TEST(QtPromptFileDialogs, ASaveDialogGivesABareNameItsExtension) {
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("снимок.bmp")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ui::QtPrompt prompt;
    struct Case {
        const char* typed;
        const char* chosen;
        bool asksToReplace;
    };
    for (const Case& c : {Case{"фото", "фото.bmp", false}, Case{"фото.bmp", "фото.bmp", false},
                          Case{"фото.jpg", "фото.jpg", false}, Case{"снимок", "снимок.bmp", true}}) {
        SCOPED_TRACE(c.typed);
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->selectFile(QString::fromUtf8(c.typed));
            // The question whether to replace the file comes as a box of
            // its own over the dialog: answered yes.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked = true;
                    box->button(QMessageBox::Yes)->click();
                }
            });
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        const QString chosen = prompt.saveFile("Save as", "Формат BMP (*.bmp)", dir.path(), "bmp");
        EXPECT_EQ(chosen, dir.filePath(QString::fromUtf8(c.chosen)));
        EXPECT_EQ(asked, c.asksToReplace);
    }
}

// The file list reads "Папка" for a folder, sizes in bytes or kilobytes and
// the date of change as "dd.MM.yyyy hh:mm".
TEST(QtPromptFileDialogs, ListFoldersSizesAndDatesInRussian) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Документы")));
    const QDateTime changed(QDate(2025, 12, 1), QTime(9, 5));
    const auto file = [&](const QString& name, qint64 size) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        f.flush();
        EXPECT_TRUE(f.setFileTime(changed, QFileDevice::FileModificationTime));
    };
    file(QStringLiteral("заявка.txt"), 300);
    file(QStringLiteral("список.txt"), 2049);

    QFileSystemModel files;
    ui::FileDialogColumns columns;
    columns.setSourceModel(&files);
    const QModelIndex root = files.setRootPath(dir.path());
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    ASSERT_TRUE(loaded.wait(5000));
    const auto row = [&](const QString& name) {
        const QModelIndex proxyRoot = columns.mapFromSource(files.index(dir.filePath(name)));
        QStringList cells;
        for (int c = 1; c < 4; ++c)
            cells << columns.index(proxyRoot.row(), c, columns.mapFromSource(root)).data().toString();
        return cells;
    };
    EXPECT_EQ(row(QStringLiteral("Документы"))[1], "Папка");
    EXPECT_EQ(row(QStringLiteral("заявка.txt"))[0], "300 байт");
    EXPECT_EQ(row(QStringLiteral("список.txt"))[0], "3 КБ");
    EXPECT_EQ(row(QStringLiteral("список.txt"))[2], "01.12.2025 09:05");
}

} // namespace
