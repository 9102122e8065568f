# Set-up and everyday commands. `make run` and `make test` work on a fresh Debian 12 machine:
# they install the missing Debian packages first.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test sanitize fuzz bench clean format format-check docs wasm wasm-test web web-build web-test

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/src/ui/zenoku-sim ]; then \
		$(BUILD_DIR)/src/ui/zenoku-sim; \
	else \
		$(BUILD_DIR)/src/cli/zenoku-sim-cli play --level 6 --plays 8000; \
	fi

# The page (web/): its npm packages from the committed lock file, then the build into web/dist/
# (with the WebAssembly core from `make wasm`).
WEB_PORT ?= 8080
web/node_modules/.installed: web/package-lock.json
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	touch $@

web-build: wasm web/node_modules/.installed
	cd web && npm run build

# Builds the page and serves web/dist/ as any static host would.
web: web-build
	@echo "ゼノクsim: http://localhost:$(WEB_PORT)/"
	cd web && npx vite preview --port $(WEB_PORT) --strictPort --host --bypass-lock

# The page's tests in Debian's Chromium at a phone's viewport; they compare its figures with the
# command line's, so the native build comes first.
web-test: build web-build
	cd web && ZENOKU_CLI=$(abspath $(BUILD_DIR))/src/cli/zenoku-sim-cli npx playwright test

SAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory wasm-test
	$(MAKE) --no-print-directory web-test
	$(MAKE) --no-print-directory sanitize

# The core as WebAssembly for the page, with Debian's emscripten (its JavaScript optimiser
# finds acorn through NODE_PATH): web/wasm/dist/zenoku-core.js and .wasm.
WASM_DIR ?= build-wasm
export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
wasm: deps
	emcmake cmake -S . -B $(WASM_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WASM_DIR) -j $(JOBS)

# The WebAssembly core against the command line of $(BUILD_DIR), byte for byte.
wasm-test: build wasm
	ZENOKU_CLI=$(BUILD_DIR)/src/cli/zenoku-sim-cli node --test web/wasm/test/

# The core and command-line tests again, built with AddressSanitizer and UBSan.
sanitize: deps
	cmake -S . -B $(SAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_SANITIZERS=ON \
		-DZENOKU_BUILD_UI=OFF -DZENOKU_BUILD_BENCH=OFF
	cmake --build $(SAN_DIR) -j $(JOBS)
	cd $(SAN_DIR) && ctest --output-on-failure -j $(JOBS)

# Fuzzes the ".sim" reader and the results for FUZZ_SECONDS, starting from the committed
# corpus of small real files (new inputs stay in the build folder).
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZENOKU_FUZZ=ON -DBUILD_TESTING=OFF -DZENOKU_BUILD_UI=OFF -DZENOKU_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target zenoku_simfile_fuzz
	mkdir -p $(FUZZ_DIR)/corpus
	cp -n tests/data/fuzz-corpus/* $(FUZZ_DIR)/corpus/
	$(FUZZ_DIR)/fuzz/zenoku_simfile_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
		-print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/corpus

# Every C++ file tracked by git, formatted by the root .clang-format; format-check fails on
# the first file that is not.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMAT_FILES)
format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_FILES) && echo "$(words $(FORMAT_FILES)) files formatted"

# The calibration figures and the "games needed" chart of docs/estimation.md, measured anew
# (a few minutes on every core), and the charts and level tables of docs/expectation.md from
# the 期待値 tables (at 等価, and at 5.6 with cash).
docs: build
	@bash scripts/install-deps.sh docs
	scripts/estimation/measure.sh $(BUILD_DIR)/src/cli/zenoku-sim-cli
	/usr/bin/python3 scripts/estimation/games_needed.py docs/estimation docs/estimation-games-needed.png
	$(BUILD_DIR)/src/cli/zenoku-sim-cli zones --level all --exchange 5 --format json \
		> $(BUILD_DIR)/expectation-zones.json
	$(BUILD_DIR)/src/cli/zenoku-sim-cli quit-curve --level all --format json \
		> $(BUILD_DIR)/expectation-quit.json
	/usr/bin/python3 scripts/expectation/charts.py $(BUILD_DIR)/expectation-zones.json \
		$(BUILD_DIR)/expectation-quit.json docs
	$(BUILD_DIR)/src/cli/zenoku-sim-cli zones --level all --exchange 5.6 --format json \
		> $(BUILD_DIR)/expectation-zones-cash.json
	/usr/bin/python3 scripts/expectation/tables.py $(BUILD_DIR)/expectation-zones.json \
		$(BUILD_DIR)/expectation-zones-cash.json docs/expectation.md

bench: build
	@set -e; for b in $(BUILD_DIR)/bench/zenoku_*bench; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done

# The Debian package, built by CPack into the build folder: zenoku-sim_<version>_<arch>.deb.
.PHONY: package
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) build-* web/wasm/dist
