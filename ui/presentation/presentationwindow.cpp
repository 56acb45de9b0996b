// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/presentationwindow.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/handler.h"
#include "app/platform.h"
#include "app/qtext.h"
#include "app/windowtexts.h"
#include "drawstream.h"
#include "presentation/drawstage.h"
#include "roster.h"
#include "tavelkoconfig.h"

namespace tavelko::ui {

namespace {

constexpr QSize initialsize(1024, 640);
// A frame every 16 ms: as smooth as a 60 Hz screen shows it.
constexpr int frameinterval = 16;
// The repeated names a merge question lists before "……".
constexpr std::size_t listedduplicates = 10;

QAction* entry(QMenu* menu, QAction*& member, const char* name, std::string_view caption,
               const QList<QKeySequence>& shortcuts)
{
    // The menu owns the new action; the member is only a pointer to it for later enabling and
    // connecting.
    member = menu->addAction(qs(caption));
    member->setObjectName(QLatin1String(name));
    member->setShortcuts(shortcuts);
    return member;
}

bool samepool(const DrawPool& a, const DrawPool& b)
{
    // Compares contents, not identity: each opening offers a newly built pool, and equal fields
    // must count as the same set for a draw to go on.
    return a.isgrid() == b.isgrid() && a.values() == b.values() && a.fields() == b.fields();
}

// The merge question of a roster with repeated names.
Message mergequestion(const std::vector<storage::RosterDuplicate>& duplicates)
{
    std::string text = fill(text::rosterduplicates, std::to_string(duplicates.size()));
    // With 12 repeated names the first line gives 12, ten names follow with their counts, and the
    // closing "more" line stands for the other two.
    for (std::size_t i = 0; i < duplicates.size() && i < listedduplicates; ++i)
        text += '\r' + fill(text::rosterduplicate, duplicates[i].name, std::to_string(duplicates[i].count));
    if (duplicates.size() > listedduplicates)
        text += '\r' + std::string(text::rostermore);
    text += '\r' + std::string(text::rostermerge);
    return {std::string(text::hintcaption), text, Icon::Information, Buttons::YesNo};
}

bool isconfirmkey(int key)
{
    // Return and the keypad's Enter are separate key codes in Qt, so both are tested.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

PresentationWindow::PresentationWindow(Platform& platform)
    : platform_(platform), seeds_(newseed), rollingvalues_(QRandomGenerator::global()->generate64())
{
    setObjectName(QStringLiteral("PresentationWindow"));
    setWindowTitle(qs(text::presentationcaption));
    setWindowFlag(Qt::Window);
    resize(initialsize);

    // Created without a parent, like the strip below; adding them to the layout makes this window
    // their owner.
    stage_ = new DrawStage;
    stage_->setAccessibleName(qs(text::presentationcaption));

    strip = new QWidget;
    strip->setObjectName(QStringLiteral("strip"));
    auto* perlabel = new QLabel(qs(text::perlabel));
    per = new QSpinBox;
    per->setObjectName(QStringLiteral("per"));
    // The minimum of 1 keeps an empty round out and lets startstopClick cast the value to unsigned
    // without wrapping.
    per->setRange(1, 1000000);
    perlabel->setBuddy(per);
    auto* columnlabel = new QLabel(qs(text::columnlabel));
    column = new QSpinBox;
    column->setObjectName(QStringLiteral("column"));
    column->setRange(1, 1000);
    columnlabel->setBuddy(column);
    hint = new QLabel(qs(text::presentationhint));
    auto* row = new QHBoxLayout(strip);
    row->addWidget(perlabel);
    row->addWidget(per);
    row->addSpacing(24);
    row->addWidget(columnlabel);
    row->addWidget(column);
    row->addStretch();
    row->addWidget(hint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch gives the stage all the spare height, so it also takes over the strip's place
    // while a round rolls and the strip is hidden.
    layout->addWidget(stage_, 1);
    layout->addWidget(strip);

    // Enter and Esc in a field give the keys back to the stage.
    per->installEventFilter(this);
    column->installEventFilter(this);

    buildmenu();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(mapToGlobal(at)); });

    timer_.setInterval(frameinterval);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PresentationWindow::frame);

    stage_->showtext(qs(text::presentationcaption), qs(text::presentationready), true);
    // Needs the entries of buildmenu() and the strip. With no pool yet, it leaves the start entry
    // disabled.
    enableentries();
    stage_->setFocus();
}

PresentationWindow::~PresentationWindow() = default;

void PresentationWindow::buildmenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("presentationmenu"));
    menu_->setAccessibleName(qs(text::presentationmenuname));
    entry(menu_, startstop, "startstop", text::presentationstart,
          {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    entry(menu_, perentry, "perentry", text::presentationper, {QKeySequence(Qt::Key_K)});
    entry(menu_, reset, "reset", text::presentationreset, {QKeySequence(Qt::Key_R)});
    menu_->addSeparator();
    entry(menu_, commit, "commit", text::presentationcommit, {QKeySequence(Qt::Key_C)});
    entry(menu_, reveal, "reveal", text::presentationreveal, {QKeySequence(Qt::Key_V)});
    menu_->addSeparator();
    entry(menu_, roster, "roster", text::presentationroster, {QKeySequence(Qt::Key_L)});
    entry(menu_, columnentry, "columnentry", text::presentationcolumn, {QKeySequence(Qt::Key_N)});
    menu_->addSeparator();
    screens = menu_->addMenu(qs(text::presentationscreens));
    screens->setObjectName(QStringLiteral("screens"));
    entry(menu_, fullscreen, "fullscreen", text::presentationfullscreen, {QKeySequence(Qt::Key_F11)});
    entry(menu_, font, "font", text::presentationfont, {QKeySequence(Qt::Key_T)});
    entry(menu_, background, "background", text::presentationbackground, {QKeySequence(Qt::Key_B)});
    menu_->addSeparator();
    entry(menu_, closing, "closing", text::presentationclose, {QKeySequence(Qt::Key_Escape)});
    // The menu itself from the keyboard, where the audience sees no menu bar.
    menukey = new QAction(this);
    menukey->setObjectName(QStringLiteral("menukey"));
    menukey->setShortcuts({QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    // Added to the window and not to the menu, so the keys work without showing an entry of their
    // own.
    addAction(menukey);
    connect(menukey, &QAction::triggered, this,
            [this] { menu_->popup(mapToGlobal(rect().center() - QPoint(menu_->sizeHint().width() / 2, 0))); });
    // The shortcuts work while the menu is closed.
    addActions(menu_->actions());
    // Rebuilt at each opening, so that screens connected or removed since the last time are
    // reflected.
    connect(screens, &QMenu::aboutToShow, this, &PresentationWindow::listscreens);
    listscreens();

    // The click handlers run through connecthandler, which takes the platform so that a failure
    // inside one can be shown to the user.
    connecthandler(startstop, &QAction::triggered, this, &PresentationWindow::startstopClick, platform_);
    connecthandler(perentry, &QAction::triggered, this, &PresentationWindow::perClick, platform_);
    connecthandler(reset, &QAction::triggered, this, &PresentationWindow::resetClick, platform_);
    connecthandler(commit, &QAction::triggered, this, &PresentationWindow::commitClick, platform_);
    connecthandler(reveal, &QAction::triggered, this, &PresentationWindow::revealClick, platform_);
    connecthandler(roster, &QAction::triggered, this, &PresentationWindow::rosterClick, platform_);
    connecthandler(columnentry, &QAction::triggered, this, &PresentationWindow::columnClick, platform_);
    connecthandler(fullscreen, &QAction::triggered, this, &PresentationWindow::fullscreenClick, platform_);
    connecthandler(font, &QAction::triggered, this, &PresentationWindow::fontClick, platform_);
    connecthandler(background, &QAction::triggered, this, &PresentationWindow::backgroundClick, platform_);
    connecthandler(closing, &QAction::triggered, this, &PresentationWindow::closingClick, platform_);
}

void PresentationWindow::listscreens()
{
    // Deletes the actions made by the previous call, along with their connections.
    screens->clear();
    const QList<QScreen*> all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        QScreen* shown = all[i];
        const QSize size = shown->geometry().size();
        QAction* choice = screens->addAction(
            qs(fill(text::presentationscreen, {std::to_string(i + 1), ss(shown->name()), std::to_string(size.width()),
                                               std::to_string(size.height())})));
        choice->setObjectName(QStringLiteral("screen%1").arg(i + 1));
        choice->setCheckable(true);
        choice->setChecked(shown == screen());
        // The guarded pointer becomes null if the screen is unplugged while the menu is open; the
        // click then does nothing.
        connect(choice, &QAction::triggered, this, [this, target = QPointer<QScreen>(shown)] {
            if (target)
                showon(target);
        });
    }
}

void PresentationWindow::showon(QScreen* target)
{
    // A full-screen window moves to another screen as a normal one.
    if (isFullScreen())
        showNormal();
    setScreen(target);
    // The screen's whole area even where no window manager makes it full screen.
    setGeometry(target->geometry());
    showFullScreen();
    raise();
    activateWindow();
    // Keys such as Space must reach the stage's shortcuts, not a number field that had the focus
    // before.
    stage_->setFocus();
}

void PresentationWindow::present(PresentationSource source)
{
    // Null both when nothing is offered and when the offer is a refusal message, so the test below
    // can treat the two alike.
    const DrawPool* offered = source.pool ? std::get_if<DrawPool>(&*source.pool) : nullptr;
    // The current draw goes on only for the same opener and an unrevealed seed, and then for a
    // roster whatever the fields offer, otherwise for an equal set. Reopening after three rounds
    // with unchanged fields keeps them; a changed maximum starts anew.
    const bool goeson =
        source.opener == opener_ && pool_ && !revealed_ && (roster_ || (offered && samepool(*offered, *pool_)));
    if (!goeson) {
        if (!source.pool) {
            const Message question{std::string(text::hintcaption), std::string(text::presentationnoset),
                                   Icon::Information, Buttons::YesNo};
            // Answering No, cancelling the file dialog or an empty roster leaves the opener, the
            // record target and the pool as they were, and the window is not brought up. A refused
            // set below returns in the same way.
            if (platform_.message(this, question) != Answer::Yes || !readroster())
                return;
        } else if (const auto* refusal = std::get_if<Message>(&*source.pool)) {
            platform_.message(this, *refusal);
            return;
        } else {
            newpool(std::move(*std::get_if<DrawPool>(&*source.pool)), std::nullopt);
        }
    }
    // Taken over only once no refusal is left, and also when the draw goes on, so that further
    // rounds go to the record target given last.
    opener_ = source.opener;
    record_ = std::move(source.record);
    showon(screen());
}

const RoundDraw* PresentationWindow::drawof(Mode opener) const
{
    // Null for another opener or before the first round. The pointer leads into draw_, so it must
    // not be kept across a new pool or a new commitment, which replace that object.
    return draw_ && opener_ == opener && !draw_->rounds().empty() ? &*draw_ : nullptr;
}

void PresentationWindow::newpool(DrawPool pool, std::optional<Digest> digest)
{
    // A round rolling on the pool that goes is not drawn.
    timer_.stop();
    pool_ = std::move(pool);
    roster_ = digest;
    // Drops the draw with its seed and rounds; draw() makes another when it is next needed. pool_,
    // roster_ and revealed_ change in the same step, so a round never mixes two sets.
    draw_.reset();
    revealed_ = false;
    // Found once per pool and reused for each round, rather than searching the values again at
    // every start.
    widest_ = widestvalue(*pool_, QFontMetrics(stage_->mainfont()));
    stage_->showtext(qs(text::presentationcaption), qs(text::presentationready), true);
    showstatus();
    enableentries();
}

bool PresentationWindow::readroster()
{
    const std::optional<FileChoice> chosen =
        platform_.openfile(this, {{qs(text::rosterfilter)}, QStringLiteral("txt")});
    // Each early return comes before newpool(), so a cancelled or empty choice leaves the current
    // pool and its rounds untouched.
    if (!chosen)
        return false;
    const std::string path = ss(QDir::toNativeSeparators(chosen->path));
    storage::RosterOptions options;
    options.column = static_cast<std::size_t>(column->value());
    storage::Roster read = storage::readroster(path, options);
    if (read.names.empty()) {
        platform_.message(this, warning(fill(text::rosterempty, path)));
        return false;
    }
    // Merging is an option of the reading itself: the first pass finds the repeats, and on Yes the
    // file is read again with it. On No the names of the first pass are used as read.
    if (!read.duplicates.empty() && platform_.message(this, mergequestion(read.duplicates)) == Answer::Yes) {
        options.merge = true;
        read = storage::readroster(path, options);
    }
    // The names and the digest come from the same reading, so the draw is tied to the list it
    // really uses.
    newpool(DrawPool::list(std::move(read.names)), read.digest);
    return true;
}

RoundDraw& PresentationWindow::draw()
{
    // Made on first use, so a seed is taken at the first round unless commitClick() has already
    // made the draw; in that case the rounds use the committed seed. pool_ must hold a set here.
    if (!draw_)
        draw_.emplace(*pool_, seeds_(), TAVELKO_VERSION, roster_);
    return *draw_;
}

void PresentationWindow::showstatus()
{
    if (!pool_) {
        stage_->setstatus({});
        return;
    }
    // Before a draw exists the whole pool remains. A pool of 50 after two rounds of 3 without a
    // reset shows 50, 44 and 2.
    const std::uint64_t remaining = draw_ ? draw_->remaining() : pool_->size();
    const std::size_t rounds = draw_ ? draw_->rounds().size() : 0;
    stage_->setstatus(qs(fill(text::presentationstatus,
                              {std::to_string(pool_->size()), std::to_string(remaining), std::to_string(rounds)})));
}

void PresentationWindow::enableentries()
{
    // Derives every entry from the present state instead of switching single ones. A disabled
    // action also loses its shortcut, so K or R does nothing while a round rolls.
    const bool idle = !rolling();
    const bool drawn = draw_ && !draw_->rounds().empty();
    // Not tied to idle: the same entry has to stop the round that it started.
    startstop->setEnabled(pool_.has_value());
    for (QAction* action : {perentry, roster, columnentry})
        action->setEnabled(idle);
    reset->setEnabled(idle && drawn && !revealed_);
    // Committing replaces the draw, so it is offered only while no round has been drawn that this
    // would throw away.
    commit->setEnabled(idle && pool_ && !drawn && !revealed_);
    reveal->setEnabled(idle && drawn);
    startstop->setText(qs(idle ? text::presentationstart : text::presentationstop));
    strip->setVisible(idle);
}

void PresentationWindow::startstopClick()
{
    if (rolling()) {
        stopround();
        return;
    }
    // Once the seed is known the coming rounds could be worked out in advance, so no more are
    // drawn until a new pool clears the flag.
    if (revealed_) {
        platform_.message(this, warning(text::presentationrevealed));
        return;
    }
    const std::int64_t k = per->value();
    RoundDraw& d = draw();
    // Checked before rolling: with 4 values left and 5 a round, the message comes at once and no
    // round is started.
    if (static_cast<std::uint64_t>(k) > d.remaining()) {
        // The draw's own refusal: drawround draws nothing when too few remain.
        if (const std::optional<Message> refusal = d.drawround(k))
            platform_.message(this, *refusal);
        return;
    }
    // Kept for the whole round, so the frames and the final draw use the same count.
    rollingper_ = k;
    // Started before enableentries(), so that the strip is hidden and the entry reads as stop.
    timer_.start();
    enableentries();
    // The round is not drawn yet, hence the + 1: after two drawn rounds the heading announces the
    // third.
    stage_->startrolling(qs(fill(text::presentationround, std::to_string(d.rounds().size() + 1))),
                         widestframe(widest_, k));
    // Shows the first frame at once instead of one timer interval later.
    frame();
    stage_->setFocus();
}

void PresentationWindow::frame()
{
    // Mere display: what is on the stage when the round stops has no bearing on the result, which
    // stopround() takes from the draw.
    stage_->roll(rollingvalues_.next(*pool_, rollingper_));
}

void PresentationWindow::stopround()
{
    // Stopped before anything else, or a late frame could paint over the result or go on rolling
    // behind a message box.
    timer_.stop();
    enableentries();
    RoundDraw& d = draw();
    if (const std::optional<Message> refusal = d.drawround(rollingper_)) {
        stage_->showtext(qs(text::presentationcaption), qs(text::presentationready), true);
        platform_.message(this, *refusal);
        return;
    }
    const DrawnRound& round = d.rounds().back();
    stage_->showtext(qs(fill(text::presentationround, std::to_string(round.number))), stagevalues(round.values));
    showstatus();
    // Called again because the round did not exist at the first call: now reset and reveal become
    // available and commit does not.
    enableentries();
    // Comes last, when the result is already on the stage. Without a record target the round is
    // only shown.
    if (record_)
        record_(roundline(round));
}

void PresentationWindow::perClick()
{
    per->setFocus();
    // With the old number selected, typing replaces it instead of adding digits to it.
    per->selectAll();
}

void PresentationWindow::columnClick()
{
    column->setFocus();
    column->selectAll();
}

void PresentationWindow::resetClick()
{
    if (!draw_)
        return;
    // This resets the RoundDraw itself and draw_ stays filled, unlike draw_.reset() in newpool(),
    // which discards the object.
    draw_->reset();
    stage_->showtext(qs(text::presentationcaption),
                     qs(fill(text::presentationresetdone, std::to_string(draw_->pool().size()))), true);
    showstatus();
}

void PresentationWindow::commitClick()
{
    // A fresh seed: the rounds to come follow from it alone.
    draw_.emplace(*pool_, seeds_(), TAVELKO_VERSION, roster_);
    // Only the commitment is shown here. The seed stays in draw_, where draw() finds it for the
    // first round, so that revealClick() can later show the seed this commitment belongs to.
    stage_->showgroups(qs(text::presentationcommitment), stagehex(commitmentof(draw_->seed())));
    showstatus();
}

void PresentationWindow::revealClick()
{
    // Bars further rounds, resets and commitments on this pool, and makes present() start a new
    // draw. The entry is enabled only after a drawn round, so draw_ can be used without a test.
    revealed_ = true;
    const std::string commitment = commitmentof(draw_->seed());
    stage_->showgroups(qs(text::presentationseed), stagehex(hextext(draw_->seed())));
    // Replaces the usual counts, so that the seed and its commitment can be compared on one
    // screen.
    stage_->setstatus(qs(text::commitmentlabel) + qs(commitment));
    enableentries();
}

void PresentationWindow::rosterClick()
{
    // The result is not needed: on success newpool() has already updated the stage and the
    // entries, and otherwise nothing changed.
    readroster();
}

void PresentationWindow::fullscreenClick()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void PresentationWindow::fontClick()
{
    // The dialog starts from the fitted font; the size picked there is overridden, since the stage
    // fits its own.
    const std::optional<FontChoice> chosen = platform_.choosefont(this, {stage_->mainfont(), stage_->colour()});
    if (chosen)
        stage_->setfontchoice(chosen->font, chosen->colour);
}

void PresentationWindow::backgroundClick()
{
    if (const std::optional<QColor> chosen = platform_.choosecolour(this, stage_->background()))
        stage_->setbackground(*chosen);
}

void PresentationWindow::closingClick()
{
    // Esc works in two steps: the first press leaves full screen, the next one closes the window.
    if (isFullScreen())
        showNormal();
    else
        close();
}

bool PresentationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast to QKeyEvent holds only for key events; other
    // events and keys go on to the field.
    if ((event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        || !isconfirmkey(static_cast<QKeyEvent*>(event)->key()))
        return QWidget::eventFilter(watched, event);
    // Taken from the shortcuts, so that Enter ends the field's input rather
    // than starting a round, and Esc leaves the field rather than the screen.
    event->accept();
    // One press can arrive twice, first as ShortcutOverride and then as KeyPress. Accepting the
    // first keeps the shortcuts from firing; only the second moves the focus.
    if (event->type() == QEvent::KeyPress)
        stage_->setFocus();
    return true;
}

void PresentationWindow::hideEvent(QHideEvent* event)
{
    // A round that rolls when the window goes is not drawn.
    if (rolling()) {
        // No frame may run on a hidden window. The pool and the rounds already drawn stay, so
        // present() can carry on with them later.
        timer_.stop();
        enableentries();
        stage_->showtext(qs(text::presentationcaption), qs(text::presentationready), true);
    }
    QWidget::hideEvent(event);
}

} // namespace tavelko::ui
