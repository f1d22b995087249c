# Sourced by ./test.sh, ./check.sh and their script tests, from the top of the checkout: the
# sanitizer build tree they share (KELO_BUILD_DIR, default build/sanitize), its configuration,
# the parallel jobs (KELO_JOBS, default one per processor), the sanitizers' options for what
# runs from the tree, and the lock that lets one call at a time build in it. Without the lock,
# calls running at once link the same library together, or load it while another call is
# writing it.

build_dir=${KELO_BUILD_DIR:-build/sanitize}
jobs=${KELO_JOBS:-$(nproc)}

# For the tests and programs run once the build is done; the build itself runs without them.
kelo_export_sanitizer_options() {
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
}

# Benchmarks are built in the Release tree only (.ci/run): timings under the sanitizers mean nothing.
kelo_configure() {
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELO_SANITIZE=ON -DKELO_BENCHMARKS=OFF \
          -DKELO_WERROR="${KELO_WERROR:-OFF}"
}

# Once configured, the build runs CMake again by itself when a build file changes or a
# folder gains or loses a source file.
kelo_configured() {
    [ -f "$build_dir/build.ninja" ]
}

# Waits until no other call builds in the tree, then holds its lock until kelo_unlock_build
# or the end of the script. Programs started meanwhile inherit the lock and hold it while
# they run: give it back before the tests or checks start.
kelo_lock_build() {
    mkdir -p "$build_dir"
    exec {kelo_build_lock}>"$build_dir/kelo-build.lock"
    flock "$kelo_build_lock"
}

kelo_unlock_build() {
    exec {kelo_build_lock}>&-
}
