// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/platform.h"
#include "app/registry.h"
#include "app/startup.h"

int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // A large batch or record reuses the memory the last one freed instead of
    // having it handed back to the system and faulted in again page by page.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    // The command line is read before Qt looks for a display: --version, --help and
    // usage errors answer without one.
    if (const std::optional<int> done = tavelko::ui::earlyoptions(argc, argv))
        return *done;
    const tavelko::ui::StartRequest request = tavelko::ui::readcommandline(argc, argv);
    if (request.exitstatus)
        return *request.exitstatus;
    QApplication application(argc, argv);
    const QStringList translations = tavelko::ui::prepareapplication(application);
    tavelko::ui::QtPlatform platform;
    if (request.check)
        return tavelko::ui::checkinstallation(platform, translations);
    tavelko::ui::Registry registry(platform);
    return tavelko::ui::runapplication(application, registry, request.files);
}
