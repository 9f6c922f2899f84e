# Fails while a text of the sources has no finished translation: lupdate
# brings a copy of each translation up to date with src/, and any message
# left unfinished (new, or changed in the sources) is named.
#   cmake -DLUPDATE=... -DSOURCES=<src> -DTS_FILES=<a;b> -DOPTIONS=<a;b> -DWORK=<dir> -P CheckTranslations.cmake
file(MAKE_DIRECTORY ${WORK})
set(failed "")
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK}/${name})
    file(COPY_FILE ${ts} ${copy})
    execute_process(COMMAND ${LUPDATE} ${OPTIONS} ${SOURCES} -ts ${copy}
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}: ${errors}")
    endif()
    file(READ ${copy} text)
    # One message: <context><name>...</name> ... <message>...<source>TEXT</source>...<translation type="unfinished">
    string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<[^t][^<]*>[^<]*)*<translation type=\"unfinished\"" unfinished "${text}")
    list(LENGTH unfinished count)
    if(count GREATER 0)
        string(APPEND failed "${name}: ${count} text(s) without a finished translation (run the target update_translations, then translate them):\n")
        foreach(item IN LISTS unfinished)
            string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${item}")
            string(APPEND failed "  ${source}\n")
        endforeach()
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "${failed}")
endif()
