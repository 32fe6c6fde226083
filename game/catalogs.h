// The compiled translation catalogs (.mo) that the build makes from po/*.po and builds into the
// program, so that every host, the driver and the tests find them without a data file.
#pragma once

#include <span>
#include <string_view>

namespace varnolet {

// The catalog compiled from po/`name`.po; empty when there is none.
std::span<const unsigned char> compiled_catalog(std::string_view name);

} // namespace varnolet
