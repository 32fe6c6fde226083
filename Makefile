# Builds, runs and tests Varnolet. The two everyday commands are `make play` and `make test`; the
# other targets are helpers for development. Each target installs missing Debian packages first
# (scripts/install-deps.sh; SKIP_DEPS=1 skips that) and then does only the work that is out of
# date: CMake configures a build tree once and rebuilds incrementally after that.

SHELL := /bin/bash
MAKEFLAGS += --no-print-directory

# Parallel compile and test jobs; the default uses every core.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Extra arguments for `make play`, e.g. ARGS="--headless --seed 7".
ARGS ?=
# Extra arguments for every benchmark program in `make bench`.
BENCH_ARGS ?=
# Where `make install` puts the game (and `make uninstall` takes it from the last install).
PREFIX ?= /usr/local
# Warnings fail the build in CI (CI set to anything but "false" or "0"); WERROR=ON or OFF overrides.
WERROR ?= $(if $(filter-out false 0,$(CI)),ON,OFF)
SKIP_DEPS ?=
# SKIP_WEB=1 leaves the browser build and its tests out of `make test`.
SKIP_WEB ?=

# The project's own C++ files, tracked or new, but never anything git ignores (the build trees).
CXX_FILES = $(shell git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp')

.DEFAULT_GOAL := help
.PHONY: help play test deps build-debug build-release build-package install uninstall package bench \
	web web-dist web-test bench-web bench-lighthouse format format-check tidy po clean

help:
	@echo "make play    build the release preset and start the game (ARGS=... passes options)"
	@echo "make test    build the debug preset with ASan and UBSan and run every test, then"
	@echo "             build the browser version and run its tests in headless Chromium"
	@echo "make web     build the browser version; its site is build/web-site (serve that folder)"
	@echo "make web-dist  pack the site into build/varnolet-web-<version>.tar.gz"
	@echo "make bench-web  measure the browser version's download, first frame and idle CPU"
	@echo "make bench-lighthouse  Lighthouse's performance audit of the page in Debian's Chromium"
	@echo "make bench   build the release preset and run the benchmarks (BENCH_ARGS=...)"
	@echo "make install install the game under PREFIX (default /usr/local); make uninstall removes it"
	@echo "make package build the Debian package build/package/varnolet_<version>_<arch>.deb"
	@echo "make format  format every C++ file with .clang-format (format-check fails on a difference)"
	@echo "make tidy    run clang-tidy over the debug build's sources (fails on any finding)"
	@echo "make po      collect the marked texts into po/varnolet.pot and merge it into po/*.po"
	@echo "make clean   remove build/debug, build/release, build/package, build/web and its site"
	@echo "Options: JOBS=N (default: all cores), WERROR=ON|OFF, SKIP_DEPS=1, SKIP_WEB=1"

deps:
ifeq ($(SKIP_DEPS),)
	@bash scripts/install-deps.sh
endif

# $(call configure,PRESET) configures build/PRESET when it has no cache yet, when the presets file
# changed since the last configure (a stamp file records it: CMake leaves an unchanged cache
# untouched), or when the warnings-as-errors choice differs from the cached one. In every other
# case `cmake --build` re-runs CMake by itself if a CMakeLists.txt or a source folder changed.
define configure
	@stamp=build/$(1)/.configured; \
	if [[ ! -f build/$(1)/CMakeCache.txt || ! -f $$stamp || CMakePresets.json -nt $$stamp ]] \
	    || ! grep -qx 'VARNOLET_WERROR:BOOL=$(WERROR)' build/$(1)/CMakeCache.txt; then \
	    cmake --preset $(1) -DVARNOLET_WERROR:BOOL=$(WERROR) && touch $$stamp; \
	fi
endef

build-debug: deps
	$(call configure,debug)
	cmake --build --preset debug -j $(JOBS)

build-release: deps
	$(call configure,release)
	cmake --build --preset release -j $(JOBS)

play: deps
	$(call configure,release)
	cmake --build --preset release -j $(JOBS) --target varnolet
	./build/release/varnolet $(ARGS)

# The sanitizer options (leak checks, halt on the first report, stack traces for undefined
# behaviour) come from the debug preset's environment, so a plain `ctest --preset debug` gets them
# too. ctest exits non-zero when a test fails or when no test was found.
test: build-debug
	ctest --preset debug --output-on-failure -j $(JOBS)
ifeq ($(SKIP_WEB),)
	@$(MAKE) web-test
endif

# The browser build: scripts/web-deps.sh installs emscripten and Chromium and builds the SDL2
# libraries for the web once into a cache folder (it returns at once when they are there); the
# web preset then builds the page, its module and its data in build/web and puts what a static
# host serves, and nothing else, in build/web-site.
web: deps
	@bash scripts/web-deps.sh
	@# A changed recipe of the web libraries builds them into a new folder, which the build tree's
	@# cache does not know: such a tree is configured afresh.
	@if [[ -f build/web/.configured && scripts/web-deps.sh -nt build/web/.configured ]]; then \
	    rm -f build/web/CMakeCache.txt; \
	fi
	$(call configure,web)
	cmake --build --preset web -j $(JOBS)

# The site in one archive for a host: build/varnolet-web-<version>.tar.gz, its files in a folder
# varnolet-web-<version>/, in name order, with no owner, time or name of the builder's machine, so
# that the same site packs into the same bytes.
web-dist: web
	@version=$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/web/CMakeCache.txt); \
	archive=build/varnolet-web-$$version.tar.gz; \
	tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 --mode=u=rwX,go=rX \
	    --transform "s,^web-site,varnolet-web-$$version," --use-compress-program='gzip -9n' \
	    -C build -cf "$$archive.partial" web-site && mv "$$archive.partial" "$$archive" && \
	echo "$$archive"

# The page in headless Chromium; one test compares it with the desktop driver's screenshot.
web-test: web build-debug
	@VARNOLET_DRIVER=$(CURDIR)/build/debug/varnolet bash scripts/web-test.sh

# The package preset builds what is installed and nothing else (no tests, no benchmarks).
build-package: deps
	$(call configure,package)
	cmake --build --preset package -j $(JOBS)

install: build-package
	@bash scripts/install.sh build/package "$(PREFIX)"

# Removes the files the last `make install` wrote, as CMake listed them, and the folders it made
# as far as they are empty.
uninstall:
	@bash scripts/uninstall.sh build/package

package: build-package
	cd build/package && cpack

bench: build-release
	@shopt -s nullglob; programs=(build/release/bench/*_bench); \
	if [[ $${#programs[@]} -eq 0 ]]; then echo "no benchmark programs were built"; exit 0; fi; \
	for program in "$${programs[@]}"; do echo "== $$program"; "$$program" $(BENCH_ARGS) || exit 1; done

bench-web: web
	@bash scripts/web-test.sh --bench

bench-lighthouse: web
	@bash scripts/web-test.sh --lighthouse

format:
	@if [[ -n "$(strip $(CXX_FILES))" ]]; then clang-format -i $(CXX_FILES); fi

format-check:
	@if [[ -n "$(strip $(CXX_FILES))" ]]; then clang-format --dry-run -Werror $(CXX_FILES); fi

# Fails on any finding (.clang-tidy makes every warning an error), as CI does. Needs the debug
# tree's compile_commands.json, so it configures that tree first (no build). The commands are
# the compiler's, so a warning option clang does not know (turned into an error where warnings
# are errors) is let pass.
tidy: deps
	$(call configure,debug)
	run-clang-tidy -p build/debug -j $(JOBS) -quiet -extra-arg=-Wno-unknown-warning-option '^$(CURDIR)/(engine|game|ludo|snakes|menus|access|ads|effects|scenes|assets|app|desktop|tests|bench|fuzz)/'

# The translations: a text marked in the code (engine/translation.h) reaches po/varnolet.pot and,
# untranslated until a translator fills it in, every po/LANG.po.
po:
	@bash scripts/translations.sh

clean:
	rm -rf build/debug build/release build/package build/web build/web-site build/varnolet-web-*.tar.gz
