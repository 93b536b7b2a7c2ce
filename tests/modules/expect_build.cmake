# cmake -DBUILD_DIR=... -DTARGET=... [-DEXPECT=text] -P expect_build.cmake
# With no EXPECT, passes when TARGET builds. With EXPECT, passes when the build
# fails because the compiler cannot find the header EXPECT names.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build:\n${out}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, but its include of ${EXPECT} should have failed")
else()
  string(FIND "${out}" "${EXPECT}" at)
  if(at EQUAL -1 OR NOT out MATCHES "No such file|file not found")
    message(FATAL_ERROR "${TARGET} failed, but not on a missing ${EXPECT}:\n${out}")
  endif()
endif()
