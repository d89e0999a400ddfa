#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The program names its file dialogs as the system names them ("Open",
// "Save as"); the user reads them in Russian.
TEST(QtPromptFileDialogs, AreTitledInRussian) {
    ui::QtPrompt prompt;
    struct Case {
        std::function<QString()> show;
        const char* title;
    };
    const Case cases[] = {
        {[&] { return prompt.openFile("Open", "Все документы (*.*)", {}); }, "Открыть"},
        {[&] { return prompt.saveFile("Save as", "Формат BMP (*.bmp)", {}); }, "Сохранить как"},
        {[&] { return prompt.openFile("Выбрать шаблон", "Все документы (*.*)", {}); }, "Выбрать шаблон"},
    };
    for (const Case& c : cases) {
        QString seen;
        QTimer::singleShot(0, [&seen] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                seen = d->windowTitle();
                d->reject();
            }
        });
        EXPECT_EQ(c.show(), QString()) << "cancelled";
        EXPECT_EQ(seen, QString::fromUtf8(c.title));
    }
}

} // namespace
