// SPDX-License-Identifier: GPL-3.0-or-later
// PresentationWindow, 大屏抽取: a draw in rounds before an audience, full
// screen on a screen of the user's choice. Space or Enter starts a round's
// rolling values and stops it; the round's values are then drawn by the round
// draw (core's RoundDraw) and written to the record of the window that opened
// it. The seed's commitment can be shown before the first round and the seed
// after the last, and the record saved with the draw checks afterwards.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "drawpool.h"
#include "mode.h"
#include "presentation/rollingvalues.h"
#include "rounddraw.h"

class QAction;
class QLabel;
class QMenu;
class QScreen;
class QSpinBox;

namespace tavelko::ui {

class DrawStage;
class Platform;

// What the window draws from, as the window that opens it offers it: its pool,
// or the message that refuses its fields; nothing from a window with neither a
// set nor a range. `record` appends a round's line to that window's record.
struct PresentationSource {
    Mode opener = Mode::Range;
    std::optional<std::variant<DrawPool, Message>> pool;
    std::function<void(std::string_view)> record;
};

class PresentationWindow : public QWidget {
    Q_OBJECT

public:
    explicit PresentationWindow(Platform& platform);
    ~PresentationWindow() override;

    // Shows the window full screen for the opener. The draw on show goes on when
    // it is the opener's, its seed is not yet disclosed, and it draws from a
    // roster or from the pool the opener offers now; otherwise a new draw starts
    // on the opener's pool. An opener without one is asked to read a roster.
    void present(PresentationSource source);

    // The opener's draw with at least one round: what a save of its record adds.
    const RoundDraw* drawof(Mode opener) const;

    // Where the seeds come from: the operating system's entropy (newseed) unless
    // replaced, as tests replace it with known seeds.
    void setseeds(std::function<DrawSeed()> seeds) { seeds_ = std::move(seeds); }

    bool rolling() const { return timer_.isActive(); }
    const DrawStage& stage() const { return *stage_; }
    QMenu* menu() const { return menu_; }

    // Handlers of the menu entries
    void startstopClick();
    void perClick();
    void resetClick();
    void commitClick();
    void revealClick();
    void rosterClick();
    void columnClick();
    void fullscreenClick();
    void fontClick();
    void backgroundClick();
    void closingClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildmenu();
    void listscreens();
    void showon(QScreen* screen);
    // A new draw on a pool: nothing drawn, no seed taken yet.
    void newpool(DrawPool pool, std::optional<Digest> digest);
    // Reads a roster the user picks into a new draw; whether one was read.
    bool readroster();
    // The draw, with a fresh seed when it has none yet.
    RoundDraw& draw();
    void frame();
    void stopround();
    void showstatus();
    // Entries that change the draw wait while a round rolls.
    void enableentries();

    Platform& platform_;
    DrawStage* stage_;
    QWidget* strip;
    QSpinBox* per;
    QSpinBox* column;
    QLabel* hint;
    QMenu* menu_;
    QMenu* screens;
    QAction* startstop;
    QAction* perentry;
    QAction* reset;
    QAction* commit;
    QAction* reveal;
    QAction* roster;
    QAction* columnentry;
    QAction* fullscreen;
    QAction* font;
    QAction* background;
    QAction* closing;
    QAction* menukey;

    Mode opener_ = Mode::Range;
    std::function<void(std::string_view)> record_;
    std::optional<DrawPool> pool_;
    std::optional<Digest> roster_; // the roster file's digest when the pool is a roster's
    std::string widest_;           // the pool's widest value on the stage
    std::optional<RoundDraw> draw_;
    bool revealed_ = false;
    std::int64_t rollingper_ = 0; // K of the round that rolls
    std::function<DrawSeed()> seeds_;
    RollingValues rollingvalues_;
    QTimer timer_;
};

} // namespace tavelko::ui
