// SPDX-License-Identifier: GPL-3.0-or-later

#include "appfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <array>
#include <atomic>

#include "random.h"

namespace tavelko::ui::testing {

void scriptseeds(RandomSource& source)
{
    static constexpr std::array<std::uint32_t, 7> seeds = {123456789u,  987654321u,  555555555u, 2222222222u,
                                                           3141592653u, 4000000000u, 271828182u};
    // The position sits behind a shared pointer because the lambda is not mutable, and copies of
    // the provider then advance one count. After the seventh seed the first comes round again.
    auto next = std::make_shared<std::size_t>(0);
    source.setprovider([next] { return seeds[(*next)++ % seeds.size()]; });
}

App::App() : platform(dir_.path() + QLatin1Char('/'))
{}

App::~App() = default;

void App::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
}

void App::TearDown()
{
    EXPECT_TRUE(platform.done()) << "an expected message box was never shown";
    registry.reset();
}

void App::start(bool withpictures)
{
    if (withpictures) {
        const QString folder = exedir() + QStringLiteral("images/imgbutton/");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QDir source(QStringLiteral(TAVELKO_PICTURES));
        // QFile::copy refuses to overwrite, so the check for an existing file lets start() run
        // twice in one test.
        for (const QString& name : source.entryList({QStringLiteral("*.bmp")}, QDir::Files))
            ASSERT_TRUE(QFile::exists(folder + name) || QFile::copy(source.filePath(name), folder + name));
    }
    // The new registry is built before the assignment destroys the old one. The three form
    // pointers must then be fetched again, as they would still point into the old registry. The
    // seeds restart from the first too.
    registry = std::make_unique<Registry>(platform);
    scriptseeds(registry->random());
    form1 = &registry->rangewindow();
    form2 = &registry->enumwindow();
    form3 = &registry->dimensionwindow();
}

void App::activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

} // namespace tavelko::ui::testing
