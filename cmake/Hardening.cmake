# Debian's hardening flags for every desktop build, as dpkg-buildflags gives them with
# every feature on: the stack protector (and clash protection, control-flow protection
# where the system has them), fortified functions, format checks and relocations made
# read-only and bound at load (BIND_NOW). Only those: optimisation, debugging, link-time
# optimisation (Ubuntu's default) and path maps stay the build type's. The sanitizer
# builds leave the fortified functions out: AddressSanitizer does not see the calls they
# replace. Without dpkg-buildflags (not a Debian system) nothing is added.
find_program(PRISMROW_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(PRISMROW_DPKG_BUILDFLAGS)

function(prismrow_hardening_flags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${PRISMROW_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        set(flags "")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(hardening -D_FORTIFY_SOURCE=.* -fstack-protector.* -fstack-clash-protection
        -fcf-protection.* -mbranch-protection=.* -Wformat.* -Werror=format-security -Wdate-time
        -Wl,-z,relro -Wl,-z,now)
    list(JOIN hardening "|" hardening)
    list(FILTER flags INCLUDE REGEX "^(${hardening})$")
    if(PRISMROW_SANITIZE OR PRISMROW_FUZZ)
        list(FILTER flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
    endif()
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(PRISMROW_DPKG_BUILDFLAGS AND NOT PRISMROW_WEB)
    prismrow_hardening_flags(CPPFLAGS cpp_flags)
    prismrow_hardening_flags(CXXFLAGS cxx_flags)
    prismrow_hardening_flags(LDFLAGS ld_flags)
    add_compile_options(${cpp_flags} ${cxx_flags})
    add_link_options(${ld_flags})
endif()
