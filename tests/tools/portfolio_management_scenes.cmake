# The portfolio management and correction dialogs over a small portfolio for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/portfolio_management_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_portfolio_dialogs vd_test_builders)
