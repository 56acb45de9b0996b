// SPDX-License-Identifier: GPL-3.0-or-later
// The texts only the windows show: captions, labels, menu entries with their
// access letters, button pictures, and the messages only the application gives.
// Texts that core and the command-line tool share are in core's texts.h.
#pragma once

#include <array>

#include "texts.h"

namespace tavelko::text {

// Application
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

// Main menu ("&" marks the access letter)
inline constexpr T xxmode = "模式(&M)";
inline constexpr T fwmode = "范围模式(&F)";
inline constexpr T ljmode = "列举模式(&M)";
inline constexpr T dwmode = "多维模式(&D)";
inline constexpr T presenting = "大屏抽取(&P)";
inline constexpr T recordmanage = "记录(&R)";
inline constexpr T opening = "读取(&R)";
inline constexpr T saving = "保存(&S)";
inline constexpr T adding = "添加(&A)";
inline constexpr T clearing = "清除(&C)";
inline constexpr T exporting = "导出(&E)";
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
inline constexpr T frequencying = "频数分布(&P)";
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

// The suggestions of the precision lists, in list order
inline constexpr std::array<T, 16> precisionlist = {"1",       "10",       "100",       "1000",     "10000", "100000",
                                                    "1000000", "10000000", "100000000", "0.1",      "0.01",  "0.001",
                                                    "0.0001",  "0.00001",  "0.000001",  "0.0000001"};

// Dimension table
inline constexpr std::array<T, 4> dimensiontitles = {"维数", "生成类型", "详细参数", "允许重复？"};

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
inline constexpr T savedcaption = "保存成功";
inline constexpr T savecaption = "保存";
inline constexpr T hintcaption = "提示信息";
inline constexpr T aboutcaption = "关于本软件";

// The record operations' dialogs: labels, verbs and choices
inline constexpr T everylabel = "每隔";
inline constexpr T valuesperline = "个随机数记录换一行";
inline constexpr T initialperline = "1";
inline constexpr T replacekindlabel = "替换类型：";
inline constexpr T replacecontentlabel = "替换内容：";
inline constexpr T replacetolabel = "替换为：";
inline constexpr T replaceinitial = "在这里输入";
inline constexpr T filterverb = "筛选";
inline constexpr T filteroutverb = "筛除";
inline constexpr T filtercaptiontail = "随机数"; // after the verb
inline constexpr T filterlabeltail = "条件：";   // after the verb
inline constexpr T sortorderlabel = "排序顺序：";
inline constexpr T sortkindlabel = "排序方式：";
inline constexpr T ascending = "升序";
inline constexpr T descending = "降序";
inline constexpr T bynumber = "按数值排序";
inline constexpr T bycharacters = "按字符排序";

// The filter dialog's condition label before it is first shown
inline constexpr T filterlabelinitial = "[筛选/筛除]条件：";

// A record box that cannot take more text
inline constexpr T recordfull = "记录框最多容纳%s个字符，加入这些内容后将超出！请先保存并清除记录。";

// The box-size dialog: its texts are built from the box and dimension words
inline constexpr T setinfocaption = "在这里输入[][]框[]度";
inline constexpr T sizelabel = "[]度的单位是像素，当前[][]框的[]度是|||像素";

// Record files: the dialogs' filters and the messages of saving
inline constexpr T randfilter = "随机数文件(*.rand)";
inline constexpr T txtfilter = "文本文件(*.txt)";
inline constexpr T defaultsuffix = "txt";
inline constexpr T fileexists = "已存在";
inline constexpr T overwrite = "是否覆盖？";
inline constexpr T recordsaved = "记录保存成功！";

// 导出: the record as a spreadsheet
inline constexpr T csvfilter = "CSV文件(*.csv)";
inline constexpr T xlsxfilter = "Excel工作簿(*.xlsx)";
inline constexpr T onlycsvxlsx = "只能导出为.csv或.xlsx文件！";
inline constexpr T recordexported = "记录导出成功！";

// The frequency window; its caption ends in the opener's mode, as "[范围模式]"
inline constexpr T frequencycaption = "频数分布";
inline constexpr T frequencysubject = "统计对象：";
inline constexpr T frequencywhole = "整个值";
inline constexpr T frequencyposition = "第%s位";
inline constexpr T frequencybins = "分组数：";
inline constexpr std::array<T, 3> frequencytitles = {"值", "次数", "占比"};
inline constexpr T frequencycounting = "正在统计…";
inline constexpr T frequencysummary = "共%s个随机数，%s个不同的值";
inline constexpr T frequencyempty = "记录中没有随机数";
inline constexpr T frequencytop = "（图中是次数最多的%s个值）";
inline constexpr T chartvalueaxis = "值";
inline constexpr T chartcountaxis = "次数";
inline constexpr T chartname = "频数图";
inline constexpr T frequencysplitter = "表格与频数图的分界";
inline constexpr T chartbar = "%s：%s次"; // a bar or bin read out: its value and count
inline constexpr T fairnessfigures = "卡方值 %s，自由度 %s";
inline constexpr T fairnessuniverse = "按当前参数的全部%s个可能值检验，未出现的值计为0次";
inline constexpr T fairnessseen = "按出现过的%s个值检验";
inline constexpr T exporttablebutton = "导出表格";
inline constexpr T exportchartbutton = "导出图表";
inline constexpr T closebutton = "关闭";
inline constexpr T pngfilter = "PNG图片(*.png)";
inline constexpr T tableexported = "表格导出成功！";
inline constexpr T chartexported = "图表导出成功！";

// 大屏抽取: a draw in rounds before an audience, full screen
inline constexpr T presentationcaption = "大屏抽取";
inline constexpr T presentationstart = "开始滚动(&S)";
inline constexpr T presentationstop = "停止并抽取(&S)";
inline constexpr T presentationper = "每轮数量(&K)";
inline constexpr T presentationreset = "重置(&R)";
inline constexpr T presentationcommit = "生成种子并公布承诺(&C)";
inline constexpr T presentationreveal = "公布种子(&V)";
inline constexpr T presentationroster = "读取名单(&L)";
inline constexpr T presentationcolumn = "名单的CSV列(&N)";
inline constexpr T presentationscreens = "显示屏(&D)";
inline constexpr T presentationscreen = "屏幕%s：%s（%s×%s）"; // number, name, width, height
inline constexpr T presentationfullscreen = "全屏(&F)";
inline constexpr T presentationfont = "字体和颜色(&T)";
inline constexpr T presentationbackground = "背景颜色(&B)";
inline constexpr T presentationclose = "退出全屏/关闭(&X)";
inline constexpr T presentationmenuname = "大屏抽取菜单";
inline constexpr T perlabel = "每轮数量：";
inline constexpr T columnlabel = "名单的CSV列：";
inline constexpr T presentationhint = "空格或回车：开始/停止　右键或F10：菜单　Esc：退出全屏/关闭";
inline constexpr T presentationready = "按空格或回车开始";
inline constexpr T presentationround = "第%s轮";
inline constexpr T presentationstatus = "共%s个，剩余%s个，已抽%s轮";
inline constexpr T presentationcommitment = "承诺（种子的SHA-256）";
inline constexpr T presentationseed = "种子";
inline constexpr T presentationresetdone = "已重置：全部%s个都可再次抽取";
inline constexpr T presentationnoset =
    "大屏抽取从列举模式的随机数集合或范围模式的范围中抽取，多维模式没有可抽取的集合或范围。\r"
    "是否读取名单？";
inline constexpr T presentationrevealed = "种子已公布，本次抽取已结束。\r再次打开大屏抽取即开始新的抽取。";
inline constexpr T rosterfilter = "名单文件(*.txt *.csv)";
inline constexpr T rosterduplicates = "名单中有%s个名字出现了不止一次：";
inline constexpr T rostermore = "……";
inline constexpr T rostermerge = "是否合并重复的名字（每个名字只保留一个）？\r是：合并；否：保留全部";
inline constexpr T colourcaption = "背景颜色";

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

// The configuration centre
inline constexpr std::array<T, 6> configtitles = {"编号", "配置名称", "生成模式", "详细参数", "删除", "应用"};
inline constexpr T configsaved = "配置保存成功！";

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
// Without a CHM viewer, the HTML copy of the help is offered instead.
inline constexpr T helphtmlquestion = "没有找到能打开帮助文件（CHM格式）的程序。\r"
                                      "是否在浏览器中打开网页版帮助？";
inline constexpr T helphtmlfile = "html/index.html";
inline constexpr T helphtmlinstalled = "../doc/tavelko/html/index.html";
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
