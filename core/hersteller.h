#pragma once
// The maker's web site, linked from the help menus and the info dialog.
inline constexpr char herstelleradresse[] = "https://www.kestro.de";
