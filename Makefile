# The two set-up commands:
#   make run    build, configure a copy of TARN12 for an ANSI terminal, start it
#   make test   build and run every test, also under ASan and UBSan, and the
#               page's tests in a browser
# and
#   make install [PREFIX=/usr/local] [DESTDIR=staging folder]
#   make web        the page with TARN12 and TARN8, static files in build-web/site
#   make web-serve  serves it on http://127.0.0.1:8015/
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all build sanitize run test deps deps-web web web-serve clean install

all: build

deps:
	@sh tools/install-deps.sh

deps-web:
	@sh tools/install-deps.sh --web

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARN_WEB_SITE=$(CURDIR)/$(WEB_BUILD)/site
	cmake --build $(BUILD) -j$(JOBS)

sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARN_SANITIZE=ON -DTARN_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)

# The configured copy lives in run/, which is also the current drive's folder:
# programs and data files saved from the session land there.
run: build
	mkdir -p run
	cp $(BUILD)/TARN12 run/TARN12
	$(BUILD)/CONFIG --preset ansi run/TARN12
	cd run && ./TARN12

# The browser build is emscripten's; the native builds never need it.
web: deps-web
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD) -j$(JOBS)

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site

test: build sanitize web
	ctest --test-dir $(BUILD) -j$(JOBS) --output-on-failure --timeout 120
	ctest --test-dir $(SANITIZE_BUILD) -j$(JOBS) --output-on-failure --timeout 300

# Installs TARN12, TARN8 and CONFIG into $(DESTDIR)$(PREFIX)/bin, the manual
# pages into share/man/man1 and the user's guide into share/doc/tarn.  It
# builds the tree if needed but installs no packages, so that it can run in
# a packaging environment.
install:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Only the build trees: run/ holds the programs and data saved under
# `make run`, which are the user's, and its configured copy of TARN12 is
# made again by every `make run`.
clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WEB_BUILD)
