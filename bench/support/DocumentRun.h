#pragma once

#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QTemporaryDir>

namespace bench {

// A benchmark that makes documents: they go to a folder of the run's own and
// open nowhere, and a message would be a failure, so none waits for a click.
struct DocumentRun {
    DocumentRun() {
        qputenv("TMPDIR", dir.path().toLocal8Bit());
        sys::Shell::install(&shell);
    }
    ~DocumentRun() { sys::Shell::install(nullptr); }
    DocumentRun(const DocumentRun&) = delete;
    DocumentRun& operator=(const DocumentRun&) = delete;

    QTemporaryDir dir;
    sys::RecordingShell shell;
    ui::ScriptedPrompt prompt;
};

} // namespace bench
