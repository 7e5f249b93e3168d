# The two commands for users: `make run` and `make test`; then `make install` (PREFIX, DESTDIR)
# or `make deb` to install Tinko like any desktop program.
BUILD  ?= build
JOBS   ?= $(shell nproc)
PREFIX ?= /usr/local
# Extra configure options, e.g. CMAKE_ARGS=-DWIN16_WERROR=ON as CI builds.
CMAKE_ARGS ?=

.PHONY: run test build deps clean bench soak install deb

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/tinko

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	cd $(BUILD) && cpack -G DEB

bench: build
	scripts/bench.sh $(BUILD)

soak: build
	scripts/bench-soak.sh $(BUILD)

clean:
	rm -rf $(BUILD)
