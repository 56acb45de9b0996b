// Every caption, label and message text of Tavelko, defined once and shared by
// the application and the command-line tool. Texts are UTF-8; a line break
// inside a message is a lone CR, as the message boxes expect.
#pragma once

#include <array>
#include <string_view>

namespace tavelko::text {

using T = std::string_view;

// Application
inline constexpr T apptitle = "Tavelko";
inline constexpr T version = "V1.5";
inline constexpr T helpfile = "help.chm";
inline constexpr T imagefolder = "images/imgbutton/";

// Window captions at creation
inline constexpr T form1caption = "Tavelko V1.5 [范围模式]";
inline constexpr T form2caption = "Tavelko V1.5 [列举模式]";
inline constexpr T form3caption = "Tavelko V1.5 [多维模式]";
inline constexpr T form4caption = "范围类型的详细参数";
inline constexpr T form5caption = "列举类型的详细参数";
inline constexpr T form6caption = "替换随机数";
inline constexpr T form7caption = "[筛选/筛除]随机数";
inline constexpr T form8caption = "随机数排序";
inline constexpr T form9caption = "随机数批量换行";
inline constexpr T form10caption = "设置[生成/记录]框[宽/高]度";
inline constexpr T form11caption = "配置中心";

// Window tags naming the mode windows
inline constexpr T unit1 = "Unit1";
inline constexpr T unit2 = "Unit2";
inline constexpr T unit3 = "Unit3";

// Main menu ("&" marks the access letter)
inline constexpr T xxmode = "模式(&M)";
inline constexpr T fwmode = "范围模式(&F)";
inline constexpr T ljmode = "列举模式(&M)";
inline constexpr T dwmode = "多维模式(&D)";
inline constexpr T recordmanage = "记录(&R)";
inline constexpr T opening = "读取(&R)";
inline constexpr T saving = "保存(&S)";
inline constexpr T adding = "添加(&A)";
inline constexpr T clearing = "清除(&C)";
inline constexpr T delrepeat = "删除重复项(&D)";
inline constexpr T addnewline = "批量换行(&H)";
inline constexpr T delnewline = "批量删除换行(&L)";
inline constexpr T xmode = "格式(&F)";
inline constexpr T doform = "生成框(&D)";
inline constexpr T setdoformwidth = "设置宽度(&W)";
inline constexpr T setstype = "设置字体(&T)";
inline constexpr T recordform = "记录框(&R)";
inline constexpr T setrecordformwidth = "设置宽度(&W)";
inline constexpr T setrecordformheight = "设置高度(&H)";
inline constexpr T setrtype = "设置字体(&T)";
inline constexpr T sjx = "数据(&S)";
inline constexpr T displacing = "替换(&R)";
inline constexpr T displaceonerandom = "替换指定随机数(&Z)";
inline constexpr T displacefwrandom = "替换指定范围内的随机数(&F)";
inline constexpr T displaceljrandom = "替换列举范围内的随机数(&M)";
inline constexpr T filtering = "筛选(&S)";
inline constexpr T delfiltering = "筛除(&D)";
inline constexpr T sorting = "排序(&O)";
inline constexpr T stating = "统计(&T)";
inline constexpr T xconfig = "配置(&T)";
inline constexpr T configmanaging = "配置中心(&M)";
inline constexpr T configadding = "添加当前配置(&A)";
inline constexpr T helpx = "帮助(&H)";
inline constexpr T about = "关于(&A)";
inline constexpr T helping = "使用帮助(&H)";

// Mode windows
inline constexpr T mainlabel = "Tavelko";
inline constexpr T randgroup = "随机数";
inline constexpr T form1info = "请设置最小值、最大值、精确度、随机数数量";
inline constexpr T form2info = "请设置随机数集合和随机数数量";
inline constexpr T form3info = "请设置随机数集合和随机数数量";
inline constexpr T minlabel = "最小值：";
inline constexpr T maxlabel = "最大值：";
inline constexpr T precisionlabel = "精确度：";
inline constexpr T countlabel = "随机数数量：";
inline constexpr T itemlabel = "随机数集合：";
inline constexpr T wslabel = "随机数维数：";
inline constexpr T newlinebox = "是否换行记录？";
inline constexpr T repeatbox = "是否允许重复？";
inline constexpr T generatebutton = "生成随机数";
inline constexpr T okbutton = "确定";
inline constexpr T initialws = "2";

// Placeholders of the input fields
inline constexpr T minplaceholder = "在这里输入最小值";
inline constexpr T maxplaceholder = "在这里输入最大值";
inline constexpr T precisionplaceholder = "请输入精确度";
inline constexpr T countplaceholder = "请输入随机数数量";
inline constexpr T itemplaceholder = "在这里输入随机数集合，各个随机数之间用空格隔开";
inline constexpr T wsplaceholder = "请输入随机数维数";

// The suggestions of the precision lists, in list order
inline constexpr std::array<T, 16> precisionlist = {
    "1",   "10",   "100",   "1000",    "10000",    "100000",    "1000000",  "10000000",
    "100000000", "0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001", "0.0000001"};

// Dimension table
inline constexpr std::array<T, 4> dimensiontitles = {"维数", "生成类型", "详细参数", "允许重复？"};
inline constexpr T rangetype = "范围类型";
inline constexpr T enumtype = "列举类型";
inline constexpr T allowed = "允许";
inline constexpr T notallowed = "不允许";

// Buttons of the dialogs
inline constexpr T replaceonebutton = "替换一处";
inline constexpr T replaceallbutton = "替换全部";
inline constexpr T cancelbutton = "取消";
inline constexpr T gofilterbutton = "筛[]";
inline constexpr T gosortbutton = "排序";
inline constexpr T goaddnewlinebutton = "换行";
inline constexpr T configclearbutton = "清除";
inline constexpr T configsavebutton = "保存";

// Button pictures
inline constexpr T preducingbmp = "preducing.bmp";
inline constexpr T okbmp = "ok.bmp";
inline constexpr T replacingbmp = "replacing.bmp";
inline constexpr T stoppingbmp = "stopping.bmp";
inline constexpr T selectingbmp = "selecting.bmp";
inline constexpr T sortingbmp = "sorting.bmp";
inline constexpr T addingbmp = "adding.bmp";
inline constexpr T clearbmp = "clear.bmp";
inline constexpr T savebmp = "save.bmp";

// Message box captions
inline constexpr T warningcaption = "警告";
inline constexpr T generrorcaption = "随机数生成出错";
inline constexpr T savedcaption = "保存成功";
inline constexpr T replacedcaption = "替换成功";
inline constexpr T statcaption = "统计信息";
inline constexpr T savecaption = "保存";
inline constexpr T hintcaption = "提示信息";
inline constexpr T aboutcaption = "关于本软件";

// Checks of the generate handlers
inline constexpr T minempty = "最小值不能为空！";
inline constexpr T maxempty = "最大值不能为空！";
inline constexpr T precisionempty = "请输入精确度！";
inline constexpr T mingreater = "最小值不可大于最大值！";
inline constexpr T precisionfraction = "精确度不能为大于1的小数！";
inline constexpr T precisionzero = "精确度不能为0！";
inline constexpr T precisionnegative = "精确度不能为负数！";
inline constexpr T countempty = "随机数数量不能为空或为0！";
inline constexpr T notmultiple = "最小值和最大值必须能被精确度整除！";
inline constexpr T setempty = "随机数集合不能为空！";
// A pasted value set may hold line breaks, which a batch must not
inline constexpr T setlinebreak = "随机数集合中不能含有换行符！";
// Number texts beyond exact arithmetic, and grids whose size has no number
inline constexpr T numbertoolong = "数值“%s”的有效数字过多，无法精确计算，数值最多可有%s位有效数字";
inline constexpr T gridnocount = "最小值%s与最大值%s之间按精确度%s取值的随机数个数超出了可计算的范围，无法生成";

// Record operations: clean-up, statistics, replace, filter and sort
inline constexpr T statvalues = "随机数数量：";
inline constexpr T statlines = "随机数行数：";
inline constexpr T linezero = "隔行的随机数记录数量不能为空或为0！";
inline constexpr T everylabel = "每隔";
inline constexpr T valuesperline = "个随机数记录换一行";
inline constexpr T initialperline = "1";
inline constexpr T replacekindlabel = "替换类型：";
inline constexpr T replacecontentlabel = "替换内容：";
inline constexpr T replacetolabel = "替换为：";
inline constexpr T replaceinitial = "在这里输入";
inline constexpr T replaceempty = "替换内容不能为空！";
inline constexpr T replaceblank = "替换内容不能为空格！";
inline constexpr T replaceboundsempty = "替换内容的最小值和最大值均不能为空！";
inline constexpr T boundsreversed = "替换内容的最小值不可大于最大值！"; // the filter says it too
inline constexpr T replacedone = "已完成一处替换";
inline constexpr T replacedall = "已完成所有替换";
inline constexpr T replacetoolarge = "替换后的记录将超过%s字节，未替换！";
// A caption and its placeholder, in the order of the kinds or conditions they name
struct Choice {
    T caption;
    T placeholder;
};
// The three replace kinds: one value, a numeric range, a set
inline constexpr std::array<Choice, 3> replacekinds = {{
    {"指定随机数", "在这里输入要替换的随机数"},
    {"指定范围内的随机数", "在这里输入要替换随机数的范围，最小值和最大值用空格隔开"},
    {"列举范围内的随机数", "在这里输入要替换随机数的列举集合，各随机数之间用空格隔开"},
}};
inline constexpr T filterverb = "筛选";
inline constexpr T filteroutverb = "筛除";
inline constexpr T filtercaptiontail = "随机数"; // after the verb
inline constexpr T filterlabeltail = "条件：";  // after the verb
inline constexpr T filterempty = "筛选条件不能为空！";
inline constexpr T filterblank = "筛选条件不能为空格！";
inline constexpr T filterboundsempty = "筛选条件的最小值和最大值均不能为空！";
// The seven conditions of the filter list
inline constexpr std::array<Choice, 7> filterconditions = {{
    {"介于", "在这里输入筛选随机数的范围，最小值与最大值之间用空格隔开"},
    {"等于", "在这里输入要筛选随机数的数值"},
    {"大于", "在这里输入大于筛选随机数的数"},
    {"小于", "在这里输入小于筛选随机数的数"},
    {"大于或等于", "在这里输入大于或等于筛选随机数的数"},
    {"小于或等于", "在这里输入小于或等于筛选随机数的数"},
    {"列举", "在这里输入筛选随机数的列举集合，各随机数之间用空格隔开"},
}};
inline constexpr T sortorderlabel = "排序顺序：";
inline constexpr T sortkindlabel = "排序方式：";
inline constexpr T ascending = "升序";
inline constexpr T descending = "降序";
inline constexpr T bynumber = "按数值排序";
inline constexpr T bycharacters = "按字符排序";

// The filter dialog's condition label before it is first shown
inline constexpr T filterlabelinitial = "[筛选/筛除]条件：";

// The capacity message: first line, then the two figures, each on its own line
inline constexpr T capacityfirst = "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！";
inline constexpr T capacitylabel = "可生成随机数数量：";
inline constexpr T requestedlabel = "生成的随机数总数：";
// A no-repeat range whose values need more digits than a value text shows
inline constexpr T indistinct =
    "不允许重复情况下，范围内的数值超过15位有效数字，显示后无法区分，生成出错！";
// A batch beyond what a generation box and a record box can hold
inline constexpr T batchtoolarge = "生成的随机数总长度超过64MB，生成出错！请减少随机数数量。";

// A record box that cannot take more text
inline constexpr T recordfull = "记录框最多容纳%s个字符，加入这些内容后将超出！请先保存并清除记录。";

// The box-size dialog: its texts are built from the box and dimension words
inline constexpr T generationword = "生成";
inline constexpr T recordword = "记录";
inline constexpr T widthword = "宽";
inline constexpr T heightword = "高";
inline constexpr T setinfocaption = "在这里输入[][]框[]度";
inline constexpr T sizelabel = "[]度的单位是像素，当前[][]框的[]度是|||像素";
inline constexpr T sizecaptionhead = "设置";
inline constexpr T boxword = "框";
inline constexpr T degreeword = "度";
inline constexpr T setinfohead = "在这里输入";
inline constexpr T sizelabelunit = "度的单位是像素，当前";
inline constexpr T sizelabelof = "框的";
inline constexpr T sizelabelis = "度是";
inline constexpr T pixels = "像素";
inline constexpr T sizeempty = "度不能为空！";
inline constexpr T sizezero = "度不能为0！";
inline constexpr T sizetoolarge = "度最高不可超过10000像素！";

// Record files: the dialogs' filters and the messages of saving
inline constexpr T randfilter = "随机数文件(*.rand)";
inline constexpr T txtfilter = "文本文件(*.txt)";
inline constexpr T defaultsuffix = "txt";
inline constexpr T fileexists = "已存在";
inline constexpr T overwrite = "是否覆盖？";
inline constexpr T recordsaved = "记录保存成功！";
inline constexpr T onlyrandtxt = "只能保存为.rand或.txt文件！";
inline constexpr T onlyreadrandtxt = "只能读取.rand或.txt文件！";

// Memory ran out while carrying out a request
inline constexpr T outofmemory = "内存不足，无法完成该请求";

// Multi-dimension generation: the checks of the count field and of the table
inline constexpr T dimcountempty = "随机数数量不能为空！";
inline constexpr T dimcountzero = "随机数数量不能为0！";
inline constexpr T typeempty = "请选择生成类型！";
inline constexpr T parameterempty = "请输入详细参数！";
// The dimension count, wherever it comes from
inline constexpr T wsempty = "随机数维数不能为空！";
inline constexpr T wszero = "随机数维数不能为0！";
inline constexpr T wstoomany = "随机数维数最高不可超过10000！";
// The lines the capacity message of one dimension adds after its first line
inline constexpr T dimposition = "出错位置：第";
inline constexpr T dimunit = "维";
inline constexpr T dimtype = "生成类型：";
inline constexpr T dimrangemin = "随机数详细参数：最小值：";
inline constexpr T dimrangemax = "　最大值："; // begins with U+3000
inline constexpr T dimrangeprecision = "　精确度："; // begins with U+3000
inline constexpr T dimset = "随机数集合：";
// Tuples are written only once every dimension is drawn; this many values are held at most
inline constexpr T dimheldtoomany =
    "多维模式需要同时保存的随机数超过268435456个，生成出错！请减少随机数数量或维数。";

// Help and about
inline constexpr T helpmissingfirst = "帮助文件";
inline constexpr T helpmissinglast = "不存在！";
inline constexpr std::array<T, 5> aboutlines = {
    "软件名称：Tavelko",
    "软件版本：V1.5",
    "作者：Tavelko 开发组",
    "作者邮箱：暂未开设，问题与建议请提交至项目的问题列表",
    "本软件为自由软件，按原样提供，不附带任何担保。",
};

// The platform's own failure texts (English, as the platform words them)
inline constexpr T notfloat = "'%s' is not a valid floating point value";
inline constexpr T notinteger = "'%s' is not a valid integer value";
inline constexpr T floatoverflow = "Floating point overflow";
inline constexpr T cannotopen = "Cannot open file \"%s\". %s";

// Storage: mode tags of record files, file failures and code page failures
inline constexpr T rangetag = "fwmode";
inline constexpr T enumtag = "ljmode";
inline constexpr T dimtag = "dwmode";
inline constexpr T cannotcreate = "Cannot create file \"%s\". %s";
inline constexpr T notregularfile = "Not a regular file";
inline constexpr T notwritablefile = "Existing file %s is not writable";
inline constexpr T writingcanceled = "Writing canceled by application";
inline constexpr T notgbkencodable = "文本中的字符“%s”（U+%s）无法用GBK编码保存，文件未写入";
inline constexpr T notutf8text = "文本的第%s个字节不是有效的UTF-8编码，文件未写入";
inline constexpr T notgbkfile = "文件的第%s个字节起不是有效的GBK编码，无法读取";
inline constexpr T notutf8file = "文件以UTF-8标记开头，但第%s个字节起不是有效的UTF-8编码，无法读取";
inline constexpr T notutf8txt = "文件的第%s个字节起不是有效的UTF-8编码，无法读取";
inline constexpr T linecounttoolarge = "记录文件的行数linecount（%s）大于文件的总行数（%s），无法读取";

// Saved configurations: the mode names, the words of the flags group, the name a
// stored configuration without one goes by, and the refusals of adding and saving
inline constexpr T rangemodename = "范围模式";
inline constexpr T enummodename = "列举模式";
inline constexpr T dimmodename = "多维模式";
inline constexpr T repeatflag = "允许重复";
inline constexpr T newlineflag = "换行记录";
inline constexpr T defaultconfigname = "配置"; // followed by the section's number
// The configuration centre
inline constexpr std::array<T, 6> configtitles = {"编号", "配置名称", "生成模式", "详细参数", "删除", "应用"};
inline constexpr T configsaved = "配置保存成功！";
inline constexpr T configseparators = "参数中含有配置文本的分隔符，无法添加为配置！";
inline constexpr T configlinebreak = "第%s个配置的名称、模式或配置文本中含有换行符，配置文件未写入";

// Installed on a desktop: the save dialog's UTF-8 choice, the help viewer, and the
// application's command line (printed to a terminal, so its lines end in LF)
inline constexpr T utf8txtfilter = "保存为UTF-8文本(*.txt)";
// The open dialog's choice of how a ".txt" is read.
inline constexpr T autotxtfilter = "文本文件，自动检测编码(*.txt)";
inline constexpr T gbktxtfilter = "文本文件，GBK编码(*.txt)";
inline constexpr T utf8readfilter = "文本文件，UTF-8编码(*.txt)";
inline constexpr T helpnoviewer = "没有找到能打开帮助文件（CHM格式）的程序。\r"
                                  "请安装CHM阅读器软件包xchm（或kchmviewer）后再试：\r"
                                  "sudo apt install xchm";
inline constexpr T helpnolauncher = "无法交给桌面打开帮助文件：没有找到xdg-open。\r"
                                    "请安装软件包xdg-utils和CHM阅读器xchm后再试：\r"
                                    "sudo apt install xdg-utils xchm";
inline constexpr T appusage =
    "用法：tavelko [选项] [文件.rand|文件.txt]...\n"
    "读取命令行上的每个记录文件，如同“记录›读取”：.rand放入其模式的窗口，.txt放入范围模式窗口。\n"
    "  --version  显示版本后退出\n"
    "  --help     显示本说明后退出\n"
    "  --check    检查按钮图片、帮助文件、Qt中文翻译和配置文件，列出其位置后退出（不创建任何文件）\n";
inline constexpr T unknownoption = "tavelko：未知选项“%s”\n";
inline constexpr T checkpictures = "按钮图片：";
inline constexpr T checkhelp = "帮助文件：";
inline constexpr T checktranslation = "Qt中文翻译：";
inline constexpr T checkicon = "程序图标：";
inline constexpr T checkmissing = "（缺失）";
inline constexpr T checkstore = "配置文件：";
inline constexpr T checknostore = "（尚未创建）";
inline constexpr T checkunreadable = "（无法读取）";

} // namespace tavelko::text
