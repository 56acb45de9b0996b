#include <QApplication>

#include "platform.h"
#include "registry.h"
#include "startup.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    tavelko::ui::prepareapplication(application);
    tavelko::ui::QtPlatform platform;
    tavelko::ui::Registry registry(platform);
    return tavelko::ui::runapplication(application, registry);
}
