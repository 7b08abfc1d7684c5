# Every target does its own set-up first: a fresh Debian 12 machine needs nothing else.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = plist particle image sound midi
CMAKE_FLAGS ?=

.PHONY: setup setup-game configure configure-game build build-game run test test-asan bench fuzz fuzz-build content clean

# Every dependency set of deps/ (the tests', the fuzzer's, the content generator's too).
setup:
	@scripts/setup.sh

# What building and playing the game needs, and no more.
setup-game:
	@scripts/setup.sh run build

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTACCATO_TESTS=ON $(CMAKE_FLAGS) >/dev/null

# The tests are left out when their libraries are not installed: a player's machine.
configure-game: setup-game
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTACCATO_TESTS=AUTO $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-game: configure-game
	@cmake --build $(BUILD) -j $(JOBS) --target staccato

run: build-game
	./$(BUILD)/staccato $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	@$(MAKE) --no-print-directory test-asan

# The same tests once more with AddressSanitizer and UndefinedBehaviorSanitizer. ctest gives
# each test tests/lsan.supp: leaks inside system libraries (libdbus under SDL_Init) are not ours.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSTACCATO_SANITIZE=ON -DSTACCATO_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:max_allocation_size_mb=2048:hard_rss_limit_mb=4096 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 600

bench: setup
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DSTACCATO_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target staccato staccato_bench
	./$(BENCH_BUILD)/bench/staccato_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# Each fuzz target for FUZZ_SECONDS under libFuzzer, from its committed corpus and resources/.
# What it learns stays in $(FUZZ_BUILD)/corpus/; a crash is saved in $(FUZZ_BUILD)/crashes/ and
# stops the run (add the file to tests/fuzz/corpus/<target>/ once fixed).
# A few seconds of audio at most: whole content files decode too slowly to fuzz well.
FUZZ_FLAGS_sound = -max_len=16384

fuzz: $(addprefix fuzz-,$(FUZZ_TARGETS))

fuzz-build: setup
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DSTACCATO_FUZZ=ON -DSTACCATO_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

fuzz-%: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/corpus/$* $(FUZZ_BUILD)/crashes
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		./$(FUZZ_BUILD)/tests/fuzz/fuzz_$* -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
		-print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crashes/$*- $(FUZZ_FLAGS_$*) \
		$(FUZZ_BUILD)/corpus/$* tests/fuzz/corpus/$* resources

# Regenerates every file in resources/ (the results are committed).
content: setup
	/usr/bin/python3 tools/contentgen/generate.py --out resources

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)

.PHONY: icons

# The launcher icons in data/icons/, drawn by the content generator (committed too).
icons: setup
	/usr/bin/python3 tools/contentgen/generate.py --icons data/icons
content: icons

.PHONY: screenshots

# The screenshots in data/screenshots/ that the AppStream metadata names, from the headless driver.
screenshots: configure
	@cmake --build $(BUILD) -j $(JOBS) --target staccato
	/usr/bin/python3 tools/screenshots.py --program $(BUILD)/staccato --out data/screenshots

# Installs the game under PREFIX: /usr/local by default, PREFIX=~/.local for one user.
# DESTDIR=DIR stages the tree in DIR instead.
PREFIX ?= /usr/local
.PHONY: install package

install: build-game
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package $(BUILD)/staccato_<version>-<revision>_<arch>.deb; its dependencies are read
# off the libraries the program links.
package: build-game
	@scripts/setup.sh package
	cd $(BUILD) && cpack -G DEB

.PHONY: fresh-check

# make test as root on a fresh minimal Debian 12 chroot, on a copy of this checkout (debootstrap;
# root or sudo). The bare system and the downloaded packages are kept in $(BUILD)/fresh-check/.
fresh-check:
	@scripts/setup.sh test
	@JOBS=$(JOBS) scripts/fresh-check.sh $(BUILD)
