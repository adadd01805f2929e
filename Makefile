# The two commands a newcomer needs: `make play` and `make test`. Each installs what is missing
# from Debian's packages first.
JOBS ?= $(shell nproc)

.PHONY: deps play test test-sanitize test-threads test-rules check-odr bench format package lint-package

deps:
	./scripts/install-deps

play: deps
	cmake --preset play
	cmake --build --preset play -j $(JOBS)
	./build/play/windows/grenalo

test: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The rules and the computer under ThreadSanitizer: the search's threads share one table and one
# set of positions being searched. About eleven minutes on two cores, so CI leaves it out.
test-threads: deps
	cmake --preset thread-sanitize
	cmake --build --preset thread-sanitize -j $(JOBS)
	ctest --preset thread-sanitize -j $(JOBS)

# The rules and the computer alone: no Qt, no display.
test-rules: deps
	cmake --preset rules-only
	cmake --build --preset rules-only -j $(JOBS)
	ctest --preset rules-only -j $(JOBS)

# The programs linked with link-time optimisation, as the package builds them: the linker then sees
# every translation unit at once and fails on a name defined twice with two meanings.
check-odr: deps
	cmake --preset package
	cmake --build --preset package -j $(JOBS)

# The deepest setting as a person meets it: whole grenalo-analyse processes at depth 20, one
# thread, on the start and the hard positions. BESIDE=<another grenalo-analyse> times that build
# too, interleaved with this one.
bench: deps
	cmake --preset play
	cmake --build --preset play -j $(JOBS) --target grenalo-bench grenalo-analyse
	./build/play/computer/grenalo-bench --processes ./build/play/computer/grenalo-analyse $(BESIDE)

# The Debian package, from the link-time-optimised Release build that check-odr makes:
# build/package/grenalo_<version>_amd64.deb.
package: deps
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	cpack --preset package

# The package `make package` built, as Debian's checker sees it: any error (E:) fails, warnings
# are shown. CI runs it after `make package`.
VERSION := $(shell sed -n 's/^project.Grenalo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
lint-package: deps
	lintian --fail-on error build/package/grenalo_$(VERSION)_$$(dpkg --print-architecture).deb

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
