-- Run by neovim_lsp_test.sh in headless Neovim: its built-in client formats
-- documents through zandrel-fmt --lsp. Each step writes its buffer back.
local fmt = os.getenv('ZANDREL_FMT')
local work = os.getenv('WORK')

local function fail(message)
  io.stderr:write('neovim test: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local function open(name)
  vim.cmd('edit ' .. vim.fn.fnameescape(work .. '/project/' .. name))
  local buffer = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({
    name = 'zandrel-fmt',
    cmd = { fmt, '--lsp', '--dictionary', work .. '/words.lst' },
    root_dir = work .. '/project',
  })
  if not client then fail('the client did not start') end
  vim.lsp.buf_attach_client(buffer, client)
  local ready = vim.wait(10000, function()
    local started = vim.lsp.get_client_by_id(client)
    return started ~= nil and started.initialized
  end, 20)
  if not ready then fail('the server did not answer initialize') end
  return buffer, client
end

local function lines(buffer) return vim.api.nvim_buf_get_lines(buffer, 0, -1, false) end

-- The whole document.
local whole = open('whole.pas')
vim.lsp.buf.formatting_sync(nil, 10000)
vim.cmd('silent write')

-- Lines 2 and 3 only.
local ranged = open('range.pas')
local tick = vim.api.nvim_buf_get_changedtick(ranged)
vim.lsp.buf.range_formatting({}, { 2, 0 }, { 3, 0 })
if not vim.wait(10000, function() return vim.api.nvim_buf_get_changedtick(ranged) ~= tick end, 20) then
  fail('the range was not formatted')
end
vim.cmd('silent write')

-- A result the check refuses: an error shows at its line, the text stays.
if os.getenv('REFUSAL') == '1' then
  local refused = open('refused.pas')
  local before = lines(refused)
  vim.lsp.buf.formatting_sync(nil, 10000)
  local shown = vim.wait(10000, function()
    for _, diagnostic in ipairs(vim.diagnostic.get(refused)) do
      if diagnostic.severity == vim.diagnostic.severity.ERROR then return true end
    end
    return false
  end, 20)
  if not shown then fail('no error was shown for the refused result') end
  local errors = vim.diagnostic.get(refused, { severity = vim.diagnostic.severity.ERROR })
  if errors[1].lnum ~= tonumber(os.getenv('REFUSED_LINE')) - 1 then
    fail('the error is shown at line ' .. (errors[1].lnum + 1))
  end
  if not vim.deep_equal(lines(refused), before) then fail('the refused result changed the buffer') end
end

vim.cmd('qall!')
