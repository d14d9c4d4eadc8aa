# The pictures compiled into the program's resources.
add_executable(pictures_tests ${CMAKE_CURRENT_LIST_DIR}/PicturesTest.cpp)
target_link_libraries(pictures_tests PRIVATE app_pictures Qt6::Gui tiravo_build_flags GTest::gtest)
gtest_discover_tests(pictures_tests NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
