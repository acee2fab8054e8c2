# Tests of the packing modes and the worker hand-off.
boxvane_core_test(engine_modes_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_score_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_multi_cargo_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_trials_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_comparison_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/balance_test.cpp
  DEPS boxvane_engine boxvane_engine_plan_validator)
target_compile_definitions(engine_modes_tests PRIVATE
  BOXVANE_GOLDEN_JOBS_DIR="${PROJECT_SOURCE_DIR}/tests/golden/jobs")

boxvane_core_test(engine_worker_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/worker_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/shared_names_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/answer_writer_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/search_progress_test.cpp
  DEPS boxvane_engine)
target_compile_definitions(engine_worker_tests PRIVATE
  BOXVANE_GOLDEN_JOBS_DIR="${PROJECT_SOURCE_DIR}/tests/golden/jobs")

# Whole plans under every geometry and thread count.
boxvane_core_test(engine_tuning_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tuning_equality_test.cpp
  DEPS boxvane_cli boxvane_engine)

boxvane_core_test(cli_command_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_cli_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/cli_arguments_test.cpp
  DEPS boxvane_cli boxvane_test_support)
# The program itself for the Ctrl-C test.
add_dependencies(cli_command_tests boxvane)
target_compile_definitions(cli_command_tests PRIVATE BOXVANE_EXE="$<TARGET_FILE:boxvane>")

# The built program itself: a bad job file ends in one "error: " line and a
# failing exit, not a crash.
add_test(NAME boxvane_exe_missing_job_fails
  COMMAND boxvane plan ${CMAKE_CURRENT_BINARY_DIR}/no_such_job.json)
set_tests_properties(boxvane_exe_missing_job_fails PROPERTIES WILL_FAIL TRUE LABELS core)
add_test(NAME boxvane_exe_missing_job_message
  COMMAND boxvane plan ${CMAKE_CURRENT_BINARY_DIR}/no_such_job.json)
set_tests_properties(boxvane_exe_missing_job_message PROPERTIES
  PASS_REGULAR_EXPRESSION "^error: cannot read [^\n]*no_such_job.json: [^\n]*\n$" LABELS core)

# A job file whose name lies outside the ANSI code page reaches the program
# whole (on Windows through the UTF-16 command line) and is read.
set(boxvane_unicode_job "${CMAKE_CURRENT_BINARY_DIR}/装箱 任务.json")
file(COPY_FILE ${PROJECT_SOURCE_DIR}/tests/golden/jobs/multi_20gp_vs_40hq.json
     ${boxvane_unicode_job} ONLY_IF_DIFFERENT)
add_test(NAME boxvane_exe_unicode_job_name
  COMMAND boxvane plan ${boxvane_unicode_job})
set_tests_properties(boxvane_exe_unicode_job_name PROPERTIES
  PASS_REGULAR_EXPRESSION "^\\{\"plan\":" LABELS core)
