// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-cli is one static program and loads no shared objects. The only caller
// of dlopen in it is ICU, looking for plugins: the link sends that call here
// (--wrap=dlopen), so that no plugin is ever loaded, as if none were installed,
// and the C library's loader, which needs the build machine's shared C library at
// run time, is never reached.

extern "C" void* __wrap_dlopen(const char*, int) noexcept
{
    return nullptr;
}
