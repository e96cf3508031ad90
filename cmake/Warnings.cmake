# Every target of the project compiles warning-free under -Wall -Wextra.
add_compile_options(-Wall -Wextra)
if(PLOTMIRA_WERROR)
  add_compile_options(-Werror)
endif()
