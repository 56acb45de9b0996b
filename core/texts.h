// SPDX-License-Identifier: GPL-3.0-or-later
// The texts core, storage and the command-line tool use, and that the windows
// share with them: each defined once. The windows' own texts are in
// ui/app/windowtexts.h. Texts are UTF-8; a line break inside a message is a
// lone CR, as the message boxes expect.
#pragma once

#include <array>
#include <string_view>

namespace tavelko::text {

using T = std::string_view;

// Application
inline constexpr T apptitle = "Tavelko";

// Window tags naming the mode windows
inline constexpr T unit1 = "Unit1";
inline constexpr T unit2 = "Unit2";
inline constexpr T unit3 = "Unit3";

// Placeholders of the input fields
inline constexpr T minplaceholder = "在这里输入最小值";
inline constexpr T maxplaceholder = "在这里输入最大值";
inline constexpr T precisionplaceholder = "请输入精确度";
inline constexpr T countplaceholder = "请输入随机数数量";
inline constexpr T itemplaceholder = "在这里输入随机数集合，各个随机数之间用空格隔开";
inline constexpr T wsplaceholder = "请输入随机数维数";

// Dimension table
inline constexpr T rangetype = "范围类型";
inline constexpr T enumtype = "列举类型";
inline constexpr T allowed = "允许";
inline constexpr T notallowed = "不允许";

// Message box captions
inline constexpr T warningcaption = "警告";
inline constexpr T generrorcaption = "随机数生成出错";
inline constexpr T replacedcaption = "替换成功";
inline constexpr T statcaption = "统计信息";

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
// The fairness check of a frequency table: the verdict with its p-value, or why
// the test does not apply
inline constexpr T fairnoevidence = "没有证据表明分布不均匀（p = %s）";
inline constexpr T fairuneven = "分布明显不均匀（p = %s）";
inline constexpr T fairtoofew = "每个值的期望次数少于5，无法检验分布是否均匀";
inline constexpr T faironevalue = "只有一个不同的值，无法检验分布是否均匀";
inline constexpr T fairtoomany = "不同的值超过1000000个，无法检验分布是否均匀";

// The capacity message: first line, then the two figures, each on its own line
inline constexpr T capacityfirst = "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！";
inline constexpr T capacitylabel = "可生成随机数数量：";
inline constexpr T requestedlabel = "生成的随机数总数：";
// A no-repeat range whose values need more digits than a value text shows
inline constexpr T indistinct = "不允许重复情况下，范围内的数值超过15位有效数字，显示后无法区分，生成出错！";
// A batch beyond what a generation box and a record box can hold
inline constexpr T batchtoolarge = "生成的随机数总长度超过64MB，生成出错！请减少随机数数量。";

// The box-size dialog: its texts are built from the box and dimension words
inline constexpr T generationword = "生成";
inline constexpr T recordword = "记录";
inline constexpr T widthword = "宽";
inline constexpr T heightword = "高";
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
inline constexpr T dimrangemax = "　最大值：";       // begins with U+3000
inline constexpr T dimrangeprecision = "　精确度："; // begins with U+3000
inline constexpr T dimset = "随机数集合：";
// After the beginning of a long set in a message: the count of its values
inline constexpr T setshortened = "…（共%s个）";
// Tuples are written only once every dimension is drawn; this many values are held at most
inline constexpr T dimheldtoomany = "多维模式需要同时保存的随机数超过268435456个，生成出错！请减少随机数数量或维数。";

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
inline constexpr T configseparators = "参数中含有配置文本的分隔符，无法添加为配置！";
inline constexpr T configlinebreak = "第%s个配置的名称、模式或配置文本中含有换行符，配置文件未写入";

// Draws in rounds: the round line, the checks of a round, and the check of a
// recorded draw afterwards
inline constexpr T roundprefix = "第%s轮：";
inline constexpr T pernotpositive = "每轮抽取数量必须大于0！";
inline constexpr T roundsnotpositive = "抽取轮数必须大于0！";
// Before the commitment shown ahead of the first round, and before the seed
// disclosed after the last
inline constexpr T commitmentlabel = "承诺：";
inline constexpr T seedlabel = "种子：";
inline constexpr T seednothex = "种子“%s”不是64位十六进制数字，无法抽取";
inline constexpr T drawconsistent = "一致";
inline constexpr T drawrounddiffers = "第%s轮不一致：记录为“%s”，重抽为“%s”";
inline constexpr T drawroundrefused = "第%s轮无法重抽：%s";
inline constexpr T drawformatunknown = "抽取记录的格式版本“%s”无法核验，此程序核验的格式版本为%s";
inline constexpr T drawcommitment = "抽取记录的承诺值与种子不符";
inline constexpr T drawnosection = "文件中没有抽取记录（[%s]节）";
inline constexpr T drawfieldmissing = "抽取记录缺少%s项";
inline constexpr T drawfieldmalformed = "抽取记录的%s项格式不正确";

// Rosters: the names of a draw read from a ".txt" or ".csv" file
inline constexpr T rosterextension = "名单只能是.txt或.csv文件";
inline constexpr T rosterempty = "名单“%s”中没有名字";
// Failures of reading a roster, after the file's name (storage::namingfile)
inline constexpr T rosterencoding = "文件既不是GBK编码也不是UTF-8编码，无法读取";
inline constexpr T rosteremptycell = "名单第%s行的第%s列为空";
inline constexpr T rosternocolumn = "名单第%s行没有第%s列";
inline constexpr T rosterquote = "名单第%s行的引号没有闭合";
inline constexpr T rosterduplicate = "名字“%s”出现%s次";

} // namespace tavelko::text
