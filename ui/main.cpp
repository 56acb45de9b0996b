/*
 * Starts the program in stages, each of which may end it with a status of its own: early options,
 * the command line, the installation check, and last the application itself.
 */
#include <QApplication>

#include "platform.h"
#include "registry.h"
#include "startup.h"

int main(int argc, char* argv[])
{
    // --version and --help answer before Qt looks for a display.
    if (const std::optional<int> done = tavelko::ui::earlyoptions(argc, argv))
        return *done;
    QApplication application(argc, argv);
    const tavelko::ui::StartRequest request = tavelko::ui::readcommandline(QApplication::arguments());
    if (request.exitstatus)
        return *request.exitstatus;
    const QString translation = tavelko::ui::prepareapplication(application);
    tavelko::ui::QtPlatform platform;
    if (request.check)
        return tavelko::ui::checkinstallation(platform, translation);
    // Declared after platform, registry is destroyed before it.
    tavelko::ui::Registry registry(platform);
    return tavelko::ui::runapplication(application, registry, request.files);
}
