# Runs one fuzz target a fixed number of times from its seeds, with a fixed
# random seed. New inputs go to a work folder emptied first, so every run
# starts from the same seeds; findings are kept in FINDINGS.
#   cmake -DFUZZER=F -DSEEDS=DIR -DWORK=DIR -DFINDINGS=DIR -DRUNS=N -DDICTIONARY=F -P run_fuzzer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${FINDINGS})
get_filename_component(name ${FUZZER} NAME)
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=60 -rss_limit_mb=2048 -dict=${DICTIONARY}
                        -artifact_prefix=${FINDINGS}/${name}- -print_final_stats=1 ${WORK} ${SEEDS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name} found a fault; the input is in ${FINDINGS}")
endif()
