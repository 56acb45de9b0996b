// SPDX-License-Identifier: GPL-3.0-or-later
// The texts only screen readers tell: the names of the controls no label stands
// beside, and what the grid cells that react to a key say of it.
#pragma once

#include "texts.h"

namespace tavelko::text {

inline constexpr T generationboxname = "生成的随机数";
inline constexpr T recordboxname = "随机数记录";
inline constexpr T setwsname = "确定维数";
inline constexpr T dimensiontablename = "各维参数";
inline constexpr T configtablename = "配置列表";
inline constexpr T filterinfotail = "内容"; // after the verb
inline constexpr T perlinename = "每隔几个随机数记录换一行";
inline constexpr T picklisthint = "按Alt+下箭头选择";
inline constexpr T ellipsishint = "按Ctrl+Enter打开详细设置";
inline constexpr T parameterhint = "按Enter设置详细参数";
inline constexpr T deletehint = "选中此格即删除这一行的配置";
inline constexpr T applyhint = "选中此格即应用这一行的配置";

} // namespace tavelko::text
