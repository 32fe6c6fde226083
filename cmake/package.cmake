# The Debian package, built with `make package` (CPack in the package preset's tree): the files
# the install rules name, installed under /usr, with the dependencies dpkg-shlibdeps reads from
# the shared libraries the program links, and the font package unless the fonts are bundled.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnolet)
set(CPACK_PACKAGE_VENDOR "The Varnolet developers")
set(CPACK_PACKAGE_CONTACT "The Varnolet developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Ludo and Snakes and Ladders for two to four players on one screen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Two dice games on one device. Two to four seats share one screen and take\n"
    "turns; each seat is a person, who clicks or taps the dice and the tokens, or\n"
    "the computer. It plays in a window, or headless, driven by commands on\n"
    "standard input, and can simulate computer-only matches.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(VARNOLET_WINDOW AND NOT VARNOLET_BUNDLE_FONTS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
include(CPack)
