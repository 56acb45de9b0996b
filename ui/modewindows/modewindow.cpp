// SPDX-License-Identifier: GPL-3.0-or-later

#include "modewindows/modewindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <array>
#include <span>

#include "app/accessibletexts.h"
#include "app/controller.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "drawrecord.h"
#include "drawsection.h"
#include "drawuniverse.h"
#include "numbers.h"
#include "recordexport.h"
#include "recordfile.h"
#include "recordops.h"
#include "recordxlsx.h"
#include "widgets/formkit.h"
#include "widgets/generationbox.h"
#include "widgets/recordbox.h"

namespace tavelko::ui {

namespace {

// Holds what the mode windows share: a box for the latest batch, a box for the running record, the
// menu, and the commands that work on them. Menu actions end in the Click methods, which either
// change the record's text here or hand the job to the platform or the controller, often with
// mode_ naming this window. Generated values enter through finish and writebatch, which make sure
// the record has room before either box changes. Changes of box size or generation font end in
// relayout, which fits the group, the client area and the window around the boxes. A derived
// window supplies configparameters and the check box randomnewline.
constexpr int clientwidth = 544;

// A menu caption without its access letter: 格式 and 帮助 leave Alt+F and
// Alt+H to the shortcuts of 删除重复项 and 批量删除换行.
QString withoutaccess(std::string_view caption)
{
    QString text = qs(caption);
    // Every ampersand goes, so a doubled one, which Qt would draw as a literal character, would
    // vanish as well.
    text.remove(QLatin1Char('&'));
    return text;
}

// The menu is stored through member and also returned, so one expression can create it and hang it
// on the bar or on another menu. The widget given as parent owns it.
QMenu* submenu(QWidget* parent, QMenu*& member, const char* name, const QString& caption)
{
    member = new QMenu(caption, parent);
    member->setObjectName(QLatin1String(name));
    member->setFont(layoutfont(sansfamily, 12));
    return member;
}

// The menu owns the new action. An entry given no shortcut gets an empty sequence, which buildmenu
// later leaves out of shortcuts_.
QAction* entry(QMenu* menu, QAction*& member, const char* name, std::string_view caption,
               const QKeySequence& shortcut = {})
{
    member = menu->addAction(qs(caption));
    member->setObjectName(QLatin1String(name));
    member->setShortcut(shortcut);
    return member;
}

} // namespace

// A mode that is not current still gets a picture, plain white and of the same size, rather than
// no icon.
QPixmap modepicture(bool current)
{
    QImage image(13, 14, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (current) {
        // A round dot five pixels across around the picture's centre.
        static constexpr int rows[5][2] = {{5, 7}, {4, 8}, {4, 8}, {4, 8}, {5, 7}};
        for (int y = 0; y < 5; ++y)
            for (int x = rows[y][0]; x <= rows[y][1]; ++x)
                image.setPixel(x, 5 + y, qRgb(0, 0, 0));
    }
    return QPixmap::fromImage(image);
}

QFont ModeWindow::groupfont()
{
    return layoutfont(sansfamily, 13, true);
}

QFont ModeWindow::editfont()
{
    return layoutfont(sansfamily, 13);
}

QFont ModeWindow::labelfont()
{
    return layoutfont(songfamily, 12);
}

// The derived constructor runs after this one and puts its own fields into info. Until then
// configparameters and randomnewline are not ready, so nothing in this constructor may use them,
// directly or through buildmenu.
ModeWindow::ModeWindow(Registry& registry_, const Layout& layout) : registry(registry_), mode_(layout.mode)
{
    setupwindow(this, layout.caption, clientwidth, layout.clientheight, WindowKind::Mode);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientwidth, layout.clientheight);
    setCentralWidget(client);

    main = makelabel(client, text::mainlabel, {208, 16, 140, 20}, layoutfont(heifamily, 20));
    main->setObjectName(QStringLiteral("main"));
    main->setAlignment(Qt::AlignCenter);

    // The group of the two boxes comes first in the tab order, so the
    // generation box takes the focus and the fields keep their placeholders.
    rand = new QGroupBox(qs(text::randgroup), client);
    rand->setObjectName(QStringLiteral("rand"));
    rand->setGeometry(layout.rand.x(), layout.rand.y(), 513, 165);
    rand->setFont(groupfont());

    // A batch can be one very long line: drawing it without text shaping keeps
    // a large batch quick to show.
    QFont generationfont = editfont();
    generationfont.setStyleStrategy(QFont::PreferNoShaping);
    randomvalue = new GenerationBox(rand);
    randomvalue->setGeometry(9, 21, 495, 24);
    randomvalue->setFont(generationfont);

    randrecord = new RecordBox(rand);
    randrecord->setGeometry(9, 49, 495, 105);
    randrecord->setFont(editfont());
    // Named for screen readers after what they hold, within the group 随机数.
    randomvalue->setAccessibleName(qs(text::generationboxname));
    randrecord->setAccessibleName(qs(text::recordboxname));

    info = new QGroupBox(qs(layout.infocaption), client);
    info->setObjectName(QStringLiteral("info"));
    info->setGeometry(layout.info);
    info->setFont(groupfont());

    // The space below the record group, kept because relayout needs it after the group has changed
    // size. For the enumeration window it is 357 - (173 + 165) = 19 pixels.
    bottommargin_ = layout.clientheight - (layout.rand.y() + rand->height());

    buildmenu();
    randomvalue->setFocus();

    // Menu shortcuts win over the keys a focused control would keep for itself.
    qApp->installEventFilter(this);
}

// Qt drops an event filter when the filtering object is destroyed, so the one installed on the
// application needs no removal here.
ModeWindow::~ModeWindow() = default;

// submenu and entry fill the member pointers as they go, so a menu must be created before the
// lines that add its entries, and the handlers can be connected only once the entries exist.
void ModeWindow::buildmenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // relayout adds this same height to the client's when it sizes the window, so the bar must not
    // grow or shrink on its own.
    bar->setFixedHeight(menubarheight);
    bar->setFont(layoutfont(sansfamily, 12));

    bar->addMenu(submenu(this, xxmode, "xxmode", qs(text::xxmode)));
    entry(xxmode, fwmode, "fwmode", text::fwmode, QKeySequence(Qt::ALT | Qt::Key_B));
    // Only the object name differs in the dimension window; the member, the caption and the
    // handler are the same. Code that looks the action up by name has to expect both names.
    entry(xxmode, ljmode, mode_ == Mode::Dimension ? "mjmode" : "ljmode", text::ljmode,
          QKeySequence(Qt::ALT | Qt::Key_C));
    entry(xxmode, dwmode, "dwmode", text::dwmode, QKeySequence(Qt::ALT | Qt::Key_D));
    xxmode->addSeparator();
    entry(xxmode, presenting, "presenting", text::presenting, QKeySequence(Qt::Key_F5));
    // The dot is set once for the life of the window: mode_ comes from the layout, and changing
    // mode goes through the controller instead of changing this menu.
    fwmode->setIcon(modepicture(mode_ == Mode::Range));
    ljmode->setIcon(modepicture(mode_ == Mode::Enumeration));
    dwmode->setIcon(modepicture(mode_ == Mode::Dimension));

    bar->addMenu(submenu(this, recordmanage, "recordmanage", qs(text::recordmanage)));
    entry(recordmanage, opening, "opening", text::opening, QKeySequence(Qt::Key_F1));
    entry(recordmanage, saving, "saving", text::saving, QKeySequence(Qt::Key_F2));
    entry(recordmanage, adding, "adding", text::adding, QKeySequence(Qt::Key_F4));
    entry(recordmanage, exporting, "exporting", text::exporting, QKeySequence(Qt::Key_F3));
    entry(recordmanage, clearing, "clearing", text::clearing, QKeySequence(Qt::Key_F9));
    recordmanage->addSeparator();
    entry(recordmanage, delrepeat, "delrepeat", text::delrepeat, QKeySequence(Qt::ALT | Qt::Key_F));
    recordmanage->addSeparator();
    entry(recordmanage, addnewline, "addnewline", text::addnewline, QKeySequence(Qt::ALT | Qt::Key_G));
    entry(recordmanage, delnewline, "delnewline", text::delnewline, QKeySequence(Qt::ALT | Qt::Key_H));

    bar->addMenu(submenu(this, xmode, "xmode", withoutaccess(text::xmode)));
    xmode->addMenu(submenu(xmode, doform, "doform", qs(text::doform)));
    // The two 设置宽度 entries show no shortcut: Alt+F and Alt+H belong to
    // 删除重复项 and 批量删除换行.
    entry(doform, setdoformwidth, "setdoformwidth", text::setdoformwidth);
    entry(doform, setstype, "setstype", text::setstype, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
    xmode->addMenu(submenu(xmode, recordform, "recordform", qs(text::recordform)));
    entry(recordform, setrecordformwidth, "setrecordformwidth", text::setrecordformwidth);
    entry(recordform, setrecordformheight, "setrecordformheight", text::setrecordformheight,
          QKeySequence(Qt::ALT | Qt::Key_I));
    entry(recordform, setrtype, "setrtype", text::setrtype, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));

    bar->addMenu(submenu(this, sjx, "sjx", qs(text::sjx)));
    sjx->addMenu(submenu(sjx, displacing, "displacing", qs(text::displacing)));
    entry(displacing, displaceonerandom, "displaceonerandom", text::displaceonerandom,
          QKeySequence(Qt::SHIFT | Qt::Key_F6));
    entry(displacing, displacefwrandom, "displacefwrandom", text::displacefwrandom,
          QKeySequence(Qt::SHIFT | Qt::Key_F7));
    entry(displacing, displaceljrandom, "displaceljrandom", text::displaceljrandom,
          QKeySequence(Qt::SHIFT | Qt::Key_F8));
    sjx->addSeparator();
    entry(sjx, filtering, "filtering", text::filtering, QKeySequence(Qt::CTRL | Qt::Key_D));
    entry(sjx, delfiltering, "delfiltering", text::delfiltering, QKeySequence(Qt::CTRL | Qt::Key_E));
    sjx->addSeparator();
    entry(sjx, sorting, "sorting", text::sorting, QKeySequence(Qt::CTRL | Qt::Key_O));
    sjx->addSeparator();
    entry(sjx, stating, "stating", text::stating, QKeySequence(Qt::CTRL | Qt::Key_S));
    entry(sjx, frequencying, "frequencying", text::frequencying, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    bar->addMenu(submenu(this, xconfig, "xconfig", qs(text::xconfig)));
    entry(xconfig, configmanaging, "configmanaging", text::configmanaging);
    xconfig->addSeparator();
    entry(xconfig, configadding, "configadding", text::configadding);

    bar->addMenu(submenu(this, helpx, "helpx", withoutaccess(text::helpx)));
    entry(helpx, about, "about", text::about, QKeySequence(Qt::Key_F11));
    helpx->addSeparator();
    entry(helpx, helping, "helping", text::helping, QKeySequence(Qt::Key_F12));

    handle(setdoformwidth, &QAction::triggered, &ModeWindow::setdoformwidthClick);
    handle(setrecordformwidth, &QAction::triggered, &ModeWindow::setrecordformwidthClick);
    handle(setrecordformheight, &QAction::triggered, &ModeWindow::setrecordformheightClick);
    handle(setstype, &QAction::triggered, &ModeWindow::setstypeClick);
    handle(setrtype, &QAction::triggered, &ModeWindow::setrtypeClick);
    handle(opening, &QAction::triggered, &ModeWindow::openingClick);
    handle(saving, &QAction::triggered, &ModeWindow::savingClick);
    handle(adding, &QAction::triggered, &ModeWindow::addingClick);
    handle(fwmode, &QAction::triggered, &ModeWindow::fwmodeClick);
    handle(ljmode, &QAction::triggered, &ModeWindow::ljmodeClick);
    handle(dwmode, &QAction::triggered, &ModeWindow::dwmodeClick);
    handle(presenting, &QAction::triggered, &ModeWindow::presentingClick);
    handle(configmanaging, &QAction::triggered, &ModeWindow::configmanagingClick);
    handle(configadding, &QAction::triggered, &ModeWindow::configaddingClick);
    handle(about, &QAction::triggered, &ModeWindow::aboutClick);
    handle(helping, &QAction::triggered, &ModeWindow::helpingClick);
    handle(clearing, &QAction::triggered, &ModeWindow::clearingClick);
    handle(delrepeat, &QAction::triggered, &ModeWindow::delrepeatClick);
    handle(addnewline, &QAction::triggered, &ModeWindow::addnewlineClick);
    handle(delnewline, &QAction::triggered, &ModeWindow::delnewlineClick);
    handle(displaceonerandom, &QAction::triggered, &ModeWindow::displaceonerandomClick);
    handle(displacefwrandom, &QAction::triggered, &ModeWindow::displacefwrandomClick);
    handle(displaceljrandom, &QAction::triggered, &ModeWindow::displaceljrandomClick);
    handle(filtering, &QAction::triggered, &ModeWindow::filteringClick);
    handle(delfiltering, &QAction::triggered, &ModeWindow::delfilteringClick);
    handle(sorting, &QAction::triggered, &ModeWindow::sortingClick);
    handle(stating, &QAction::triggered, &ModeWindow::statingClick);
    handle(frequencying, &QAction::triggered, &ModeWindow::frequencyingClick);
    handle(exporting, &QAction::triggered, &ModeWindow::exportingClick);

    // The search also reaches actions in nested menus, since those menus are descendants of the
    // window. It must stay after the last entry: an action added later would be missing from
    // shortcuts_, and eventFilter would let a focused control take its key.
    for (const QAction* action : findChildren<QAction*>())
        if (!action->shortcut().isEmpty())
            shortcuts_.append(action->shortcut());
}

Platform& ModeWindow::platform() const
{
    return registry.platform();
}

std::string ModeWindow::record() const
{
    return randrecord->record();
}

void ModeWindow::setrecord(std::string_view record)
{
    // No room check is made here; replacerecord is the way that refuses a text the box cannot
    // hold.
    randrecord->setrecord(record);
}

// The returned function judges a frequency table against the parameters as they stand now. It
// holds its own copy of the fields, so it outlives the local parameters and later edits in the
// window do not change its verdict.
std::function<std::optional<Fairness>(const FrequencyTable&)> ModeWindow::drawcheck() const
{
    const Parameters parameters = configparameters();
    if (const auto* range = std::get_if<RangeParameters>(&parameters))
        return [fields = range->request](const FrequencyTable& table) {
            return rangefairness(table, fields.minimum, fields.maximum, fields.precision);
        };
    if (const auto* set = std::get_if<EnumParameters>(&parameters))
        return [items = set->request.set](const FrequencyTable& table) { return setfairness(table, items); };
    // Other parameters, the dimension table's among them, give an empty function. Calling it would
    // throw std::bad_function_call, so a caller has to test it first.
    return {};
}

// The outer optional tells whether this kind of parameters has a pool at all; the variant inside
// holds either the pool or a message in its place. A caller must tell "no pool for this mode" from
// "a message to show".
std::optional<std::variant<DrawPool, Message>> ModeWindow::drawpool() const
{
    const Parameters parameters = configparameters();
    if (const auto* range = std::get_if<RangeParameters>(&parameters))
        return DrawPool::grid(range->request.minimum, range->request.maximum, range->request.precision);
    if (const auto* set = std::get_if<EnumParameters>(&parameters))
        return DrawPool::set(set->request.set);
    return std::nullopt;
}

// characters is how much the record would grow, not its final length, and it is negative when a
// replacement is shorter. A refusal has already been shown to the user when false comes back, so
// callers just stop.
bool ModeWindow::recordfits(qsizetype characters)
{
    if (randrecord->canhold(characters))
        return true;
    registry.platform().message(this, warning(fill(text::recordfull, formatinteger(RecordBox::limit()))));
    return false;
}

bool ModeWindow::appendrecord(std::string_view text, bool linemode)
{
    // The appendix is built once, then both measured and appended, so the size that was checked is
    // exactly the size that is added.
    const QString appendix = randrecord->appendix(text, linemode);
    if (!recordfits(appendix.size()))
        return false;
    randrecord->append(appendix);
    return true;
}

bool ModeWindow::replacerecord(std::string_view text)
{
    // Only the difference counts: replacing 500 characters by 300 asks for -200, while replacing
    // 300 by 500 asks for 200 more. On a refusal the old record stays.
    if (!recordfits(RecordBox::characters(text) - randrecord->document()->characterCount()))
        return false;
    randrecord->setrecord(text);
    return true;
}

void ModeWindow::writebatch(std::string_view batch)
{
    // Everything that can fail comes before the first box changes.
    const QString generated = qs(batch);
    if (!appendrecord(batch, randomnewline->isChecked()))
        return;
    randomvalue->setText(generated);
    // Setting the text of a line edit leaves the cursor at its end, which would scroll a long
    // batch to its last values.
    randomvalue->setCursorPosition(0); // show the batch from its start
}

// Works outward from the two boxes, so they must have their new size and place before this is
// called. The group, the client and the window all follow from the one computed layout.
void ModeWindow::relayout()
{
    const BoxLayout layout = boxlayout({randomvalue->width(), randrecord->y(), randrecord->width(),
                                        randrecord->height(), rand->y(), info->x() + info->width(), bottommargin_});
    rand->resize(layout.groupwidth, layout.groupheight);
    centralWidget()->setFixedSize(layout.width, layout.height);
    // The client's size leaves out the menu bar, so its height is added for the window as a whole.
    setFixedSize(layout.width, layout.height + menubarheight);
}

// For the generation box the dimension is ignored and value is taken as its width; its height
// follows from its font in setstypeClick. The record box takes either dimension and keeps the
// other.
void ModeWindow::resizebox(Box box, BoxDimension dimension, int value)
{
    if (box == Box::Generation)
        randomvalue->resize(value, randomvalue->height());
    else if (dimension == BoxDimension::Width)
        randrecord->resize(value, randrecord->height());
    else
        randrecord->resize(randrecord->width(), value);
    relayout();
}

void ModeWindow::asksize(Box box, BoxDimension dimension)
{
    // The cast gives both branches a common type: pointers to two different box classes could not
    // otherwise meet in one conditional expression.
    const QWidget* sized = box == Box::Generation ? static_cast<QWidget*>(randomvalue) : randrecord;
    const int current = dimension == BoxDimension::Height ? sized->height() : sized->width();
    // Nothing is resized here. The dialog gets the current size as its starting value, with the
    // box and dimension it applies to.
    registry.controller().openboxsize(mode_, {box, dimension, current});
}

void ModeWindow::setdoformwidthClick()
{
    asksize(Box::Generation, BoxDimension::Width);
}

void ModeWindow::setrecordformwidthClick()
{
    asksize(Box::Record, BoxDimension::Width);
}

void ModeWindow::setrecordformheightClick()
{
    asksize(Box::Record, BoxDimension::Height);
}

// Font and colour are chosen together, starting from what the box has now. False means the dialog
// gave no choice and the box is untouched, which lets setstypeClick skip its layout work.
bool ModeWindow::choosefont(QWidget* box)
{
    const auto chosen = registry.platform().choosefont(this, {box->font(), box->palette().color(QPalette::Text)});
    if (!chosen)
        return false;
    box->setFont(chosen->font);
    // A widget's palette cannot be edited in place, so a copy is changed and set back; the other
    // colour roles keep their values.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, chosen->colour);
    box->setPalette(palette);
    return true;
}

void ModeWindow::setstypeClick()
{
    // The box is as tall as its font's line and the room it keeps around it (its
    // frame and margins), and the record box moves down by as much as it grows.
    const int room = randomvalue->height() - QFontMetrics(randomvalue->font()).height();
    // room had to be measured before this call, while the box height and its font still belonged
    // together.
    if (!choosefont(randomvalue))
        return;
    // For example, a box 24 high with a font line of 17 has a room of 7; a new line of 25 makes
    // the height 32, and the record box moves down by 8. A smaller font gives a negative move,
    // upwards.
    const int height = QFontMetrics(randomvalue->font()).height() + room;
    // This must come before the resize below, because randomvalue->height() still has to be the
    // old height here.
    randrecord->move(randrecord->x(), randrecord->y() + height - randomvalue->height());
    randomvalue->resize(randomvalue->width(), height);
    relayout();
}

void ModeWindow::setrtypeClick()
{
    // The record box keeps its size whatever its font, so the result is not needed and no relayout
    // follows.
    choosefont(randrecord);
}

namespace {

// A file type of the open or save dialog and how a ".txt" of that type is read or
// saved (nothing: its encoding worked out from its bytes). The choice is taken by
// the type's place in its list, never by its caption.
struct FileType {
    std::string_view filter;
    std::optional<storage::TextEncoding> txtencoding;
};

// The open dialog lets the user say how a ".txt" is read: detected, GBK or UTF-8.
constexpr std::array opentypes = {FileType{text::randfilter, std::nullopt}, FileType{text::autotxtfilter, std::nullopt},
                                  FileType{text::gbktxtfilter, storage::TextEncoding::Gbk},
                                  FileType{text::utf8readfilter, storage::TextEncoding::Utf8}};

// The save dialog offers a ".txt" in UTF-8 besides the two formats in GBK.
constexpr std::array savetypes = {FileType{text::randfilter, storage::TextEncoding::Gbk},
                                  FileType{text::txtfilter, storage::TextEncoding::Gbk},
                                  FileType{text::utf8txtfilter, storage::TextEncoding::Utf8}};

// The filters keep the order of types. chosentype depends on that, as it uses the dialog's filter
// number as an index into the same list.
FileRequest requestof(std::span<const FileType> types)
{
    FileRequest request{{}, qs(text::defaultsuffix)};
    for (const FileType& type : types)
        request.filters.append(qs(type.filter));
    return request;
}

// The type chosen in the dialog; the first for a filter the dialog did not list.
const FileType& chosentype(std::span<const FileType> types, const FileChoice& chosen)
{
    // The sign is tested before the cast, since -1 as an unsigned number would be huge. With the
    // four open types, 0 to 3 pick their own entry while -1 and 4 both fall back to entry 0. The
    // list must not be empty, and the result refers into it, so the list has to outlive it.
    return types[chosen.filter >= 0 && static_cast<std::size_t>(chosen.filter) < types.size()
                     ? static_cast<std::size_t>(chosen.filter)
                     : 0];
}

} // namespace

void ModeWindow::savingClick()
{
    const std::optional<FileChoice> chosen = registry.platform().savefile(this, requestof(savetypes));
    if (!chosen)
        return;
    // The storage functions get the path with native separators, while the Qt calls and the
    // overwrite question below use the path as chosen.
    const std::string path = ss(QDir::toNativeSeparators(chosen->path));
    // Asked before the overwrite question, so a name that saves nothing asks nothing.
    if (storage::recordformat(path) == storage::RecordFormat::None) {
        registry.platform().message(this, warning(text::onlyrandtxt));
        return;
    }
    // Each save type names its encoding, so the GBK fallback only matters if a type without one is
    // added to the list.
    const storage::TextEncoding encoding =
        chosentype(savetypes, *chosen).txtencoding.value_or(storage::TextEncoding::Gbk);
    // Read once, so the text that is checked is also the text that is written.
    const std::string text = record();
    // A text the file cannot hold is refused before the overwrite question, not after it.
    if (QFileInfo::exists(chosen->path))
        storage::checksavable(path, text, encoding);
    if (!registry.platform().confirmoverwrite(this, chosen->path))
        return;
    // A ".rand" of a window that drew in 大屏抽取 keeps the draw for checking.
    const RoundDraw* draw = registry.controller().drawof(mode_);
    // The draw is stored only if there is one and the name is of the Rand format. Every other case
    // goes to saverecordfile, the branch that takes the encoding; when it returns false, the
    // success message is left out.
    if (draw && storage::recordformat(path) == storage::RecordFormat::Rand)
        storage::savedrawfile(path, text, filetag(mode_), drawrecord(*draw));
    else if (!storage::saverecordfile(path, text, filetag(mode_), encoding))
        return;
    registry.platform().message(
        this, {std::string(text::savedcaption), std::string(text::recordsaved), Icon::Information, Buttons::Ok});
}

void ModeWindow::exportingClick()
{
    const FileRequest request{{qs(text::csvfilter), qs(text::xlsxfilter)}, QStringLiteral("csv")};
    const std::optional<FileChoice> chosen = registry.platform().savefile(this, request);
    if (!chosen)
        return;
    // The ending of the name decides the format, not the filter picked in the dialog: "a.csv"
    // becomes CSV even under the xlsx filter. Lower case lets "A.CSV" through too.
    const QString suffix = QFileInfo(chosen->path).suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("xlsx")) {
        registry.platform().message(this, warning(text::onlycsvxlsx));
        return;
    }
    // Asked only after the ending has been accepted, so a name that cannot be exported never leads
    // to an overwrite question.
    if (!registry.platform().confirmoverwrite(this, chosen->path))
        return;
    const std::string path = ss(QDir::toNativeSeparators(chosen->path));
    if (suffix == QLatin1String("csv"))
        storage::exportcsv(path, record());
    else
        storage::exportxlsx(path, record());
    registry.platform().message(
        this, {std::string(text::savedcaption), std::string(text::recordexported), Icon::Information, Buttons::Ok});
}

void ModeWindow::openingClick()
{
    readrecord(false);
}

void ModeWindow::addingClick()
{
    readrecord(true);
}

// Opening and adding share the dialog and the name check; append is the only difference and is
// passed on to the controller, which does the reading.
void ModeWindow::readrecord(bool append)
{
    const std::optional<FileChoice> chosen = registry.platform().openfile(this, requestof(opentypes));
    if (!chosen)
        return;
    // A name the dialog let through but no record file ("UP.RAND") is answered, not ignored.
    if (storage::recordformat(ss(chosen->path)) == storage::RecordFormat::None) {
        registry.platform().message(this, warning(text::onlyreadrandtxt));
        return;
    }
    // An absent encoding is passed on as it is, unlike in savingClick, because it asks for
    // detection and must not turn into GBK on the way.
    registry.controller().readrecordfile(mode_, chosen->path, append, chosentype(opentypes, *chosen).txtencoding);
}

// The single way in for a generator's result. A message leaves both boxes as they were; otherwise
// the outcome holds the batch text, which still has to pass the room check in writebatch.
void ModeWindow::finish(const Outcome& outcome)
{
    if (const auto* message = std::get_if<Message>(&outcome))
        registry.platform().message(this, *message);
    else
        writebatch(std::get<std::string>(outcome));
}

void ModeWindow::fwmodeClick()
{
    // The current mode is not filtered out here, so choosing the entry that carries the dot also
    // reaches switchmode.
    registry.controller().switchmode(*this, Mode::Range);
}

void ModeWindow::ljmodeClick()
{
    registry.controller().switchmode(*this, Mode::Enumeration);
}

void ModeWindow::dwmodeClick()
{
    registry.controller().switchmode(*this, Mode::Dimension);
}

void ModeWindow::presentingClick()
{
    registry.controller().openpresentation(mode_);
}

void ModeWindow::configmanagingClick()
{
    registry.controller().openconfigcentre();
}

void ModeWindow::configaddingClick()
{
    // configparameters is virtual, so this one handler serves every mode with the fields of its
    // own window. The result is either a message, which ends the command, or the text of the
    // configuration.
    const auto built = newconfigtext(configparameters());
    if (const auto* message = std::get_if<Message>(&built)) {
        registry.platform().message(this, *message);
        return;
    }
    registry.controller().addconfiguration(mode_, std::get<std::string>(built));
}

void ModeWindow::helpingClick()
{
    registry.platform().openhelp(this);
}

void ModeWindow::aboutClick()
{
    std::string lines;
    for (const std::string_view line : text::aboutlines) {
        // The carriage return goes between lines only: "A" and "B" give A, return, B. A blank line
        // at the very start would leave no trace, since lines is still empty when the next one
        // comes.
        if (!lines.empty())
            lines += '\r';
        lines += line;
    }
    registry.platform().message(this, {std::string(text::aboutcaption), lines, Icon::Information, Buttons::Ok});
}

void ModeWindow::clearingClick()
{
    replacerecord(clearrecord());
}

void ModeWindow::delrepeatClick()
{
    // record() returns a copy, so the whole new text is ready before the box is touched, and
    // replacerecord swaps it in at once.
    replacerecord(removerepeats(record()));
}

void ModeWindow::delnewlineClick()
{
    replacerecord(removelinebreaks(record()));
}

void ModeWindow::statingClick()
{
    // statistics may return nothing, and then no box appears.
    if (const std::optional<Message> box = statistics(record()))
        registry.platform().message(this, *box);
}

void ModeWindow::frequencyingClick()
{
    registry.controller().openfrequency(mode_);
}

// The data dialogs act on the record box of the window that opened them last.
void ModeWindow::addnewlineClick()
{
    registry.controller().openlinebreaks(mode_);
}

void ModeWindow::displaceonerandomClick()
{
    // The three replace commands differ only in the kind they pass.
    registry.controller().openreplace(mode_, ReplaceKind::One);
}

void ModeWindow::displacefwrandomClick()
{
    registry.controller().openreplace(mode_, ReplaceKind::Range);
}

void ModeWindow::displaceljrandomClick()
{
    registry.controller().openreplace(mode_, ReplaceKind::Set);
}

void ModeWindow::filteringClick()
{
    // True here and false in delfilteringClick is all that tells the two filter commands apart.
    registry.controller().openfilter(mode_, true);
}

void ModeWindow::delfilteringClick()
{
    registry.controller().openfilter(mode_, false);
}

void ModeWindow::sortingClick()
{
    registry.controller().opensort(mode_);
}

void ModeWindow::closeEvent(QCloseEvent* event)
{
    // Closing any mode window ends the application, with no prompt.
    event->accept();
    // exit only tells the event loop to end; this handler still returns normally, and the
    // application leaves its loop with code 0.
    QCoreApplication::exit(0);
}

// Qt offers a key as ShortcutOverride before treating it as a shortcut, and a control that accepts
// it keeps it as ordinary input. This filter steps in at that moment for the menu's own keys.
bool ModeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The widget test must come before the cast below, since an application-wide filter sees
    // events for objects that are not widgets too.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    // Each mode window installs its own filter on the application, so each sees the keys of all
    // windows. Only the one holding the widget acts, and keys typed in a separate dialog window
    // pass through.
    if (static_cast<QWidget*>(watched)->window() != this)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed because the stored shortcuts lack it, and a sequence that differs
    // in one modifier does not compare equal.
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    // The whole combination has to match: Alt+F is in the list, while a plain F is not and reaches
    // the field as typing.
    if (!shortcuts_.contains(pressed))
        return false;
    // Left unaccepted, the key goes to the menu's shortcut rather than the control.
    event->ignore();
    // True stops the event before the control sees it; with false the control could still accept
    // the key and the menu command would not run.
    return true;
}

} // namespace tavelko::ui
