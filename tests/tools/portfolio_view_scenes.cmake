# The portfolio window's performance chart and composition pie for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/portfolio_view_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_portfolio_view vd_test_builders)
