# Read by CTest after the discovered tests: limits for the tests that need more than the default.
# The kill loop starts the runner some two hundred times; on a loaded machine that passes 300 s.
set_tests_properties(KillLoopTest.TwoHundredKillsOnOneFolderEndWithTheBackendHoldingTheDevicesRecord
                     PROPERTIES TIMEOUT 900)
# Every example of the README and of --help, each a backend and a runner of its own.
set_tests_properties(ReadmeExamplesTest.EveryExampleOfTheReadmeAndOfHelpRunsAsWritten PROPERTIES TIMEOUT 900)
# The kill loop during the lobby's activities: a folder's first round, then a hundred killed runs each.
foreach(activity craft claim purchase offer)
  set_tests_properties(
    Lobby/KillDuringActivityTest.KillsEndWithTheBackendHoldingEverySectionOfTheDeviceAndNothingPaidTwice/${activity}
    PROPERTIES TIMEOUT 600)
endforeach()
